#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

struct soxr;

namespace tonelark {

// Converts interleaved float frames from one rate to another as a stream, band-limited
// with libsoxr at its high quality: the passband reaches 91% of the lower rate's Nyquist
// frequency (to 18 kHz at 44.1 kHz it is flat within 0.003 dB), and whatever lies above
// the output's Nyquist frequency comes out well over 100 dB down instead of folding
// back as a whistle. Input may come in blocks of any size. The filter delays its output;
// `finish` gives what it still holds, so that n input frames give about
// n * outRate / inRate output frames in all, the last ones included. A signal that must
// stay continuous (a loop going round) is simply fed on without `finish`.
class RateConverter {
  public:
    // Null when libsoxr cannot convert between these rates.
    static std::unique_ptr<RateConverter> create(std::size_t channels, int inRate, int outRate);

    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;
    ~RateConverter();

    // Appends to `out` every output frame the converter has ready after taking `in`.
    void process(std::span<const float> in, std::vector<float>& out);

    // Appends the frames still held in the filter, as if silence followed the input.
    void finish(std::vector<float>& out);

    // How many input frames give about `outputFrames` output frames (at least 1).
    std::size_t inputFramesFor(std::size_t outputFrames) const;

  private:
    RateConverter(soxr* converter, std::size_t channels, int inRate, int outRate);
    // Runs the converter on `frames` frames of `in` (null: end of input) until it has
    // taken them all and has no more output ready.
    void drain(const float* in, std::size_t frames, std::vector<float>& out);

    soxr* converter_;
    std::size_t channels_;
    int inRate_;
    int outRate_;
};

}  // namespace tonelark
