#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tonelark {

// The latest frames handed to an output that can take back what it holds but has not
// played, as they were before the preview level was applied, with the gain each went
// out at: the one record of them. When the level changes, what the output gives back
// can then be handed again at the new level; when a sound is cut, it is faded out as
// it went out. Frames that went out as they were (fades, silence) are kept as they went
// out and are handed again unchanged.
class HandedFrames {
  public:
    // Marks a frame that went out as it was: no level applies to it.
    static constexpr float kAsItWas = -1.0f;

    void reset(std::size_t capacityFrames, std::size_t channels);
    std::size_t capacity() const { return capacity_; }
    // How many of the latest frames can be handed again.
    std::size_t kept() const;

    // `count` frames handed out after the last ones, each at its own gain in `gains`.
    void add(const float* frames, const float* gains, std::size_t count);
    // `count` frames handed out after the last ones, all at `gain` (or kAsItWas).
    void add(const float* frames, float gain, std::size_t count);
    // The output took back the latest `count` frames (no more than kept()): they are
    // forgotten, though the next `count` frames to read() are still theirs.
    void drop(std::size_t count);

    // The frame `index` places after the latest one kept: one of those dropped, not yet
    // written over. Its samples (before the level) and its gain, or kAsItWas.
    const float* frame(std::size_t index) const;
    float gain(std::size_t index) const;
    // Writes that frame as it went out: its samples at its gain.
    void copyHanded(std::size_t index, float* to) const;
    // The gain of the latest frame kept; kAsItWas when it went out as it was, or there is none.
    float lastGain() const;

  private:
    void add(const float* frames, const float* gains, std::size_t gainStep, std::size_t count);
    std::size_t slot(std::uint64_t frameNumber) const;

    std::vector<float> samples_;
    std::vector<float> gains_;
    std::size_t capacity_ = 0;
    std::size_t channels_ = 2;
    std::uint64_t count_ = 0;   // frames added since the reset, less those dropped
    std::uint64_t oldest_ = 0;  // the oldest frame number still kept
};

}  // namespace tonelark
