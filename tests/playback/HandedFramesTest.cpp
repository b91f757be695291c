/*
 * Checks HandedFrames, which keeps the newest frames handed to the output, each with a gain, up to
 * the capacity given to reset. drop(n) takes back the newest n frames, which the output returned.
 * After a drop, frame(i) and gain(i) give those returned frames oldest first, and copyHanded(i)
 * writes returned frame i with its gain applied. kept and lastGain describe the frames that
 * remain.
 */
#include "playback/HandedFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonelark {
namespace {

// Stereo frames numbered 1, 2, 3...: frame n holds (n, -n).
std::vector<float> numbered(int first, int count) {
    std::vector<float> frames;
    for (int n = first; n < first + count; ++n) frames.insert(frames.end(), {float(n), -float(n)});
    return frames;
}

TEST(HandedFramesTest, GivesBackTheDroppedFramesInOrderAcrossTheWrap) {
    HandedFrames handed;
    handed.reset(4, 2);
    const std::vector<float> gains = {0.5f, 0.25f, 0.125f};
    handed.add(numbered(1, 3).data(), gains.data(), 3);
    // With a capacity of 4, the six frames leave only the newest four, frames 3 to 6, and frames 1
    // and 2 are lost.
    handed.add(numbered(4, 3).data(), HandedFrames::kAsItWas, 3);  // wraps: frames 3 to 6 are kept
    EXPECT_EQ(handed.kept(), 4u);
    EXPECT_FLOAT_EQ(handed.lastGain(), HandedFrames::kAsItWas);

    handed.drop(3);  // the output gave back frames 4 to 6
    EXPECT_EQ(handed.kept(), 1u);
    // lastGain follows the newest frame still kept, which is frame 3 with gain 0.125.
    EXPECT_FLOAT_EQ(handed.lastGain(), 0.125f);  // frame 3's
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(handed.frame(static_cast<std::size_t>(i))[0], float(4 + i));
        EXPECT_FLOAT_EQ(handed.frame(static_cast<std::size_t>(i))[1], -float(4 + i));
        EXPECT_FLOAT_EQ(handed.gain(static_cast<std::size_t>(i)), HandedFrames::kAsItWas);
    }
    // Handed again, they are kept again; never more than it holds.
    handed.add(numbered(4, 3).data(), HandedFrames::kAsItWas, 3);
    EXPECT_EQ(handed.kept(), 4u);
    // Dropping more than is kept empties it, and lastGain then falls back to kAsItWas.
    handed.drop(10);
    EXPECT_EQ(handed.kept(), 0u);
    EXPECT_FLOAT_EQ(handed.lastGain(), HandedFrames::kAsItWas);
}

TEST(HandedFramesTest, CopiesADroppedFrameAsItWentOut) {
    HandedFrames handed;
    handed.reset(8, 2);
    const std::vector<float> gains = {0.5f, 1.0f};
    handed.add(numbered(1, 2).data(), gains.data(), 2);
    handed.add(numbered(3, 1).data(), HandedFrames::kAsItWas, 1);
    handed.drop(3);
    // Each frame is scaled by its own gain: frame 1 by 0.5 gives (0.5, -0.5), frame 2 by 1 gives
    // (2, -2), and frame 3 with kAsItWas stays (3, -3).
    const float expected[3][2] = {{0.5f, -0.5f}, {2.0f, -2.0f}, {3.0f, -3.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        float out[2] = {};
        handed.copyHanded(i, out);
        EXPECT_EQ(out[0], expected[i][0]) << "frame " << i;
        EXPECT_EQ(out[1], expected[i][1]) << "frame " << i;
    }
}

TEST(HandedFramesTest, AnOutputThatGivesNothingBackKeepsNothing) {
    HandedFrames handed;
    // A capacity of 0 is allowed, and it simply keeps nothing.
    handed.reset(0, 2);
    handed.add(numbered(1, 3).data(), HandedFrames::kAsItWas, 3);
    EXPECT_EQ(handed.kept(), 0u);
}

}  // namespace
}  // namespace tonelark
