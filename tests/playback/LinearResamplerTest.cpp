/*
 * Checks LinearResampler, which converts interleaved frames between two rates by linear
 * interpolation. process appends output for each block of input while carrying its position and
 * previous frame across calls, and finish appends what the end of the sound still yields. The
 * convert helper cuts the input into blocks so that the tests can show the cutting changes
 * nothing. The output length is ceil(frames × to / from).
 */
#include "LinearResampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tonelark {
namespace {

std::vector<float> ramp(std::size_t frames, std::size_t channels) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames * channels; ++i)
        samples.push_back(static_cast<float>(i % 251) / 256.0f - 0.25f);
    return samples;
}

std::vector<float> convert(const std::vector<float>& in, std::size_t channels, int from, int to,
                           std::size_t block) {
    LinearResampler resampler(channels, from, to);
    std::vector<float> out;
    for (std::size_t at = 0; at < in.size(); at += block * channels) {
        // The last block may be shorter than `block` frames.
        const std::size_t end = std::min(in.size(), at + block * channels);
        resampler.process(std::span<const float>(in.data() + at, end - at), out);
    }
    resampler.finish(out);
    return out;
}

TEST(LinearResamplerTest, GivesEveryFrameUpToTheEndOfTheSound) {
    struct Case {
        int from;
        int to;
        std::size_t frames;
    };
    const Case cases[] = {
        {44100, 44100, 1000}, {22050, 44100, 999}, {48000, 44100, 1001}, {8000, 44100, 7},
        {44100, 8000, 1000},  {96000, 44100, 1},   {11025, 48000, 2},    {1, 44100, 3},
        {192000, 44100, 5},   {44101, 44100, 100}, {44099, 44100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << ", " << c.frames);
        const auto out = convert(ramp(c.frames, 2), 2, c.from, c.to, 64);
        const auto frames = static_cast<std::int64_t>(c.frames);
        // This is the ceiling of frames × to / from. For example, 999 frames at 22050 to 44100
        // give 1998, and 1 frame at 96000 to 44100 gives ceil(0.459) = 1.
        EXPECT_EQ(static_cast<std::int64_t>(out.size() / 2), (frames * c.to + c.from - 1) / c.from);
    }
}

TEST(LinearResamplerTest, OutputDoesNotDependOnHowTheInputIsCut) {
    const auto in = ramp(3000, 3);
    for (const auto& [from, to] : {std::pair{22050, 44100}, {48000, 44100}, {8000, 48000}}) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        const auto whole = convert(in, 3, from, to, 3000);
        for (std::size_t block : {1u, 2u, 7u, 1000u, 2999u}) {
            SCOPED_TRACE(block);
            // Each cut, down to a single frame, must give exactly the same samples as feeding all
            // 3000 frames in one call.
            EXPECT_EQ(convert(in, 3, from, to, block), whole);
        }
    }
}

TEST(LinearResamplerTest, EqualRatesPassSamplesThroughUnchanged) {
    std::vector<float> in = ramp(500, 2);
    in[10] = 1.0f;
    in[11] = -1.0f;
    EXPECT_EQ(convert(in, 2, 44100, 44100, 33), in);
}

TEST(LinearResamplerTest, DoublingTheRateAddsMidpointsAndFadesTheLastOne) {
    const std::vector<float> in = {0.5f, 0.25f, -0.5f};
    // The midpoints are 0.375 between 0.5 and 0.25, and -0.125 between 0.25 and -0.5. The last
    // output, -0.25, lies halfway from -0.5 to silence, which gives ceil(3 × 2) = 6 frames.
    const std::vector<float> expected = {0.5f, 0.375f, 0.25f, -0.125f, -0.5f, -0.25f};
    EXPECT_EQ(convert(in, 1, 22050, 44100, 1), expected);
}

TEST(LinearResamplerTest, ContinuesAcrossInputThatRepeatsWithoutFinishing) {
    // A looping sound is fed its file again and again: the seam is interpolated like
    // any other pair of neighbouring frames.
    LinearResampler resampler(1, 1, 2);
    std::vector<float> out;
    const std::vector<float> file = {0.5f, 1.0f};
    resampler.process(file, out);
    resampler.process(file, out);
    // The fourth value, 0.75, bridges the seam from 1.0 back to 0.5. With no finish call, the last
    // 1.0 gets no following midpoint, so 7 values come out rather than 8.
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.75f, 1.0f}));
}

TEST(LinearResamplerTest, FinishWithoutInputGivesNothing) {
    LinearResampler resampler(2, 22050, 44100);
    std::vector<float> out;
    // An empty block is accepted, and finish with no input before it adds nothing.
    resampler.process({}, out);
    resampler.finish(out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace tonelark
