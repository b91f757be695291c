#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tonelark {

// Converts interleaved frames from one rate to another by linear interpolation, as a
// stream: input may come in blocks of any size and the output does not depend on how
// it was cut. Output frame j stands at input position j * inRate / outRate, kept as an
// exact fraction so that no error builds up over a long or looping sound. After the
// last input frame the signal is taken to fall to silence, so `finish` gives every
// frame up to the end of the sound: ceil(n * outRate / inRate) frames in all for n
// input frames. With equal rates the output is the input, bit for bit.
class LinearResampler {
  public:
    LinearResampler(std::size_t channels, std::int64_t inRate, std::int64_t outRate);

    // Appends to `out` every output frame that the input seen so far determines.
    void process(std::span<const float> in, std::vector<float>& out);

    // Appends the frames that lie between the last input frame and the silence after it,
    // then starts afresh.
    void finish(std::vector<float>& out);

    // How many input frames give about `outputFrames` output frames (at least 1).
    std::size_t inputFramesFor(std::size_t outputFrames) const;

  private:
    const float* frameAt(std::size_t index, std::span<const float> in) const;
    void emit(const float* a, const float* b, std::vector<float>& out) const;
    void advance();

    std::size_t channels_;
    std::int64_t inRate_;
    std::int64_t outRate_;
    std::vector<float> last_;  // the last input frame seen, once there is one
    std::vector<float> silence_;
    // Position of the next output frame: a whole index into [last_, input...] (or into
    // the input when there is no last_ yet) plus frac_ / outRate_ of a frame.
    std::int64_t index_ = 0;
    std::int64_t frac_ = 0;
};

}  // namespace tonelark
