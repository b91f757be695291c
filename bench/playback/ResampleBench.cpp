// How many times faster than real time one core converts 96 kHz stereo to 44.1 kHz with
// the player's rate converter, fed in the blocks the player feeds it. The figure is the
// sound's length over the median time of the rounds, measured in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <span>
#include <vector>

#include "playback/RateConverter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInRate = 96000;
constexpr int kOutRate = 44100;
constexpr std::size_t kChannels = 2;
constexpr int kSeconds = 10;
constexpr int kRounds = 7;
constexpr std::size_t kOutputFramesPerBlock = 4096;  // as the player asks for

// Noise rather than a tone: the converter's cost does not depend on what it converts,
// but its result must not be something a compiler could foresee.
std::vector<float> noise(std::size_t samples) {
    std::mt19937 generator(96000);
    std::uniform_real_distribution<float> value(-0.5f, 0.5f);
    std::vector<float> out(samples);
    for (float& sample : out) sample = value(generator);
    return out;
}

// Seconds for one whole conversion, the final flush included; < 0 on failure.
double convertOnce(const std::vector<float>& in, std::size_t& producedFrames) {
    const auto start = Clock::now();
    auto converter = tonelark::RateConverter::create(kChannels, kInRate, kOutRate);
    if (converter == nullptr) return -1.0;
    const std::size_t block = converter->inputFramesFor(kOutputFramesPerBlock) * kChannels;
    std::vector<float> out;
    out.reserve(kOutputFramesPerBlock * kChannels * 2);
    producedFrames = 0;
    for (std::size_t at = 0; at < in.size(); at += block) {
        const std::size_t count = std::min(block, in.size() - at);
        out.clear();
        converter->process(std::span<const float>(in.data() + at, count), out);
        producedFrames += out.size() / kChannels;
    }
    out.clear();
    converter->finish(out);
    producedFrames += out.size() / kChannels;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const std::vector<float> in = noise(static_cast<std::size_t>(kInRate) * kSeconds * kChannels);
    std::vector<double> times;
    std::size_t produced = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double seconds = convertOnce(in, produced);
        if (seconds <= 0.0) {
            std::fprintf(stderr, "the converter could not be made\n");
            return 1;
        }
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%d s of 96 kHz stereo to %zu frames at 44.1 kHz: median %.1f ms over %d rounds\n",
                kSeconds, produced, median * 1000.0, kRounds);
    std::printf("resample_96k_stereo_x_realtime: %.0f\n", kSeconds / median);
    return 0;
}
