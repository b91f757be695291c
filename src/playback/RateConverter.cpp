#include "playback/RateConverter.h"

#include <soxr.h>

#include <algorithm>
#include <cstdint>

namespace tonelark {

namespace {

// Output room offered per call beyond the frames the input is expected to give.
constexpr std::size_t kSpareFrames = 256;

}  // namespace

std::unique_ptr<RateConverter> RateConverter::create(std::size_t channels, int inRate,
                                                     int outRate) {
    if (channels == 0 || inRate < 1 || outRate < 1) return nullptr;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // One thread: the player's worker already runs beside the device's thread, and
    // libsoxr's OpenMP threads would only compete with them.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr_t converter = soxr_create(inRate, outRate, static_cast<unsigned>(channels), &error, &io,
                                   &quality, &runtime);
    if (converter == nullptr || error != nullptr) {
        soxr_delete(converter);
        return nullptr;
    }
    return std::unique_ptr<RateConverter>(new RateConverter(converter, channels, inRate, outRate));
}

RateConverter::RateConverter(soxr* converter, std::size_t channels, int inRate, int outRate)
    : converter_(converter), channels_(channels), inRate_(inRate), outRate_(outRate) {}

RateConverter::~RateConverter() {
    soxr_delete(converter_);
}

void RateConverter::process(std::span<const float> in, std::vector<float>& out) {
    const std::size_t frames = in.size() / channels_;
    if (frames > 0) drain(in.data(), frames, out);
}

void RateConverter::finish(std::vector<float>& out) {
    drain(nullptr, 0, out);
}

std::size_t RateConverter::inputFramesFor(std::size_t outputFrames) const {
    const auto frames = static_cast<std::uint64_t>(outputFrames) *
                        static_cast<std::uint64_t>(inRate_) / static_cast<std::uint64_t>(outRate_);
    return static_cast<std::size_t>(std::max<std::uint64_t>(frames, 1));
}

void RateConverter::drain(const float* in, std::size_t frames, std::vector<float>& out) {
    const std::size_t room = static_cast<std::size_t>(static_cast<std::uint64_t>(frames) *
                                                      static_cast<std::uint64_t>(outRate_) /
                                                      static_cast<std::uint64_t>(inRate_)) +
                             kSpareFrames;
    std::size_t taken = 0;
    for (;;) {
        const std::size_t before = out.size();
        out.resize(before + room * channels_);
        std::size_t used = 0;
        std::size_t made = 0;
        // With a null input libsoxr flushes what its filter holds.
        const float* next = in == nullptr ? nullptr : in + taken * channels_;
        const soxr_error_t error =
            soxr_process(converter_, next, frames - taken, &used, out.data() + before, room, &made);
        out.resize(before + made * channels_);
        taken += used;
        if (error != nullptr) return;
        // A full output buffer may mean more is ready; otherwise all input is taken.
        if (made < room && taken >= frames) return;
        if (made == 0 && used == 0) return;
    }
}

}  // namespace tonelark
