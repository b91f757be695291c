/*
 * Checks ChannelMixer, which is built from a file layout (defaultFileLayout of a channel count)
 * and a device layout (deviceLayout of a count). Its mix reads interleaved input frames and writes
 * interleaved device frames. The heard helper sends 1 on a single input channel so each test can
 * see where that channel lands. The tests cover downmixing 5.1 to stereo, staying at or below full
 * scale for every pairing of 1 to 10 file channels with 1 to 8 device channels, upmixing mono and
 * stereo, averaging to a mono device, copying a matching layout exactly, and placing back
 * channels.
 */
#include "playback/ChannelMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonelark {
namespace {

using enum Speaker;

// What one frame with only input channel `active` at 1 sounds like on the device.
std::vector<float> heard(const ChannelMixer& mixer, std::size_t active) {
    // The frame is sized from the mixer's own input channel count, so the index `active` must be
    // below that count.
    std::vector<float> in(mixer.inputChannels(), 0.0f);
    in[active] = 1.0f;
    std::vector<float> out(mixer.outputChannels());
    // One frame is mixed, so `out` holds exactly one value per device channel.
    mixer.mix(in.data(), 1, out.data());
    return out;
}

TEST(ChannelMixerTest, EachFileChannelIsHeardWhereItBelongs) {
    const ChannelMixer fiveOneToStereo(defaultFileLayout(6), deviceLayout(2));
    struct Case {
        const char* name;
        std::size_t input;
        bool left;
        bool right;
    };
    // Input index 3 reaches neither stereo speaker, and each back channel folds into the speaker
    // on its own side.
    const Case cases[] = {
        {"front left", 0, true, false}, {"front right", 1, false, true},
        {"centre", 2, true, true},      {"low frequency", 3, false, false},
        {"back left", 4, true, false},  {"back right", 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = heard(fiveOneToStereo, c.input);
        EXPECT_EQ(out[0] > 0.0f, c.left);
        EXPECT_EQ(out[1] > 0.0f, c.right);
    }
    // The centre must reach both speakers at the same level, so it does not pull the stereo image
    // to one side.
    const auto centre = heard(fiveOneToStereo, 2);
    EXPECT_EQ(centre[0], centre[1]);
}

TEST(ChannelMixerTest, FullScaleOnEveryChannelNeverClips) {
    for (int in = 1; in <= 10; ++in) {
        for (int out = 1; out <= 8; ++out) {
            SCOPED_TRACE(testing::Message() << in << " -> " << out);
            const ChannelMixer mixer(defaultFileLayout(in), deviceLayout(out));
            const std::vector<float> frame(static_cast<std::size_t>(in), 1.0f);
            std::vector<float> heard(static_cast<std::size_t>(out));
            mixer.mix(frame.data(), 1, heard.data());
            // Every input is at 1, so an output can only stay at or below 1 if the weights that
            // feed it add up to no more than 1.
            for (float value : heard) EXPECT_LE(value, 1.0f);
            EXPECT_GT(heard[0], 0.0f);  // the first (left or only) speaker is never left out
        }
    }
}

TEST(ChannelMixerTest, MonoGoesToBothFrontSpeakersAtFullLevel) {
    for (int out : {2, 4, 6, 8}) {
        SCOPED_TRACE(out);
        const ChannelMixer mixer(defaultFileLayout(1), deviceLayout(out));
        const auto heardOut = heard(mixer, 0);
        // Only the first two device channels may carry the mono input, each at 1; any surround
        // channels stay at 0.
        for (std::size_t channel = 0; channel < heardOut.size(); ++channel)
            EXPECT_EQ(heardOut[channel], channel < 2 ? 1.0f : 0.0f) << "channel " << channel;
    }
}

TEST(ChannelMixerTest, MonoDeviceHearsTheAverage) {
    const ChannelMixer mixer(defaultFileLayout(2), deviceLayout(1));
    // There are two stereo frames: (0.5 - 0.25) / 2 = 0.125 and (1 + 1) / 2 = 1.
    const std::vector<float> frames = {0.5f, -0.25f, 1.0f, 1.0f};
    std::vector<float> out(2);
    mixer.mix(frames.data(), 2, out.data());
    EXPECT_EQ(out, (std::vector<float>{0.125f, 1.0f}));
}

TEST(ChannelMixerTest, SameLayoutIsCopiedExactly) {
    const ChannelMixer mixer(defaultFileLayout(6), deviceLayout(6));
    const std::vector<float> frame = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -1.0f};
    std::vector<float> out(6);
    mixer.mix(frame.data(), 1, out.data());
    // The comparison is exact, so a matching layout must pass each sample through with no scaling
    // at all.
    EXPECT_EQ(out, frame);
}

TEST(ChannelMixerTest, StereoOnASurroundDeviceStaysInFront) {
    const ChannelMixer mixer(defaultFileLayout(2), deviceLayout(6));
    EXPECT_EQ(heard(mixer, 0), (std::vector<float>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(heard(mixer, 1), (std::vector<float>{0, 1, 0, 0, 0, 0}));
}

TEST(ChannelMixerTest, BackChannelsUseSideSpeakersWhenThereAreNoBackOnes) {
    // A 5.1 file on a 7.1 device keeps its places; a 7-channel file's back centre on a
    // quadraphonic device splits between the two back speakers.
    const ChannelMixer toSevenOne(defaultFileLayout(6), deviceLayout(8));
    // Input 4 of the 5.1 file is expected on device channel 4 of the 7.1 device.
    EXPECT_EQ(heard(toSevenOne, 4)[4], 1.0f);
    const ChannelMixer backCentre(defaultFileLayout(7), deviceLayout(4));
    // Input 4 of the 7-channel file is its back centre, which is expected to split equally between
    // device channels 2 and 3 and to stay off the first front speaker.
    const auto out = heard(backCentre, 4);
    EXPECT_GT(out[2], 0.0f);
    EXPECT_EQ(out[2], out[3]);
    EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace tonelark
