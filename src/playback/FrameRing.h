#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tonelark {

// A fixed ring of interleaved float frames between one producer thread and one
// consumer thread, without locks: the producer only moves the write count, the
// consumer only the read count. `reset` and `clear` need both sides stopped.
class FrameRing {
  public:
    void reset(std::size_t capacityFrames, std::size_t channels);
    void clear();

    std::size_t channels() const { return channels_; }
    std::size_t freeFrames() const;
    std::size_t storedFrames() const;

    // Copies in as many of `frames` frames as fit; returns how many.
    std::size_t push(const float* in, std::size_t frames);
    // Copies out up to `frames` frames; returns how many.
    std::size_t pop(float* out, std::size_t frames);

  private:
    void copyIn(const float* in, std::uint64_t at, std::size_t frames);
    void copyOut(float* out, std::uint64_t at, std::size_t frames);

    std::vector<float> samples_;
    std::size_t capacity_ = 0;
    std::size_t channels_ = 1;
    std::atomic<std::uint64_t> written_{0};  // frames ever pushed
    std::atomic<std::uint64_t> read_{0};     // frames ever popped
};

}  // namespace tonelark
