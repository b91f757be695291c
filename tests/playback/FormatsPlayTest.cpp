// Every format of the table played by the player onto SDL's disk driver: each is heard
// whole, at its own pitch, on the right channels.
#include <sndfile.h>

#include <string>
#include <vector>

#include "DiskPlayerTest.h"
#include "SignalMeasures.h"
#include "support/SoundFormatTable.h"

namespace tonelark::test {
namespace {

class FormatsPlayTest : public DiskPlayerTest {};

TEST_F(FormatsPlayTest, EachPlaysAtItsPitchAndLength) {
    const int frames = kDeviceRate / 2;
    const std::vector<float> signal = twoToneSignal(frames, kDeviceRate);
    for (const SoundFormat& format : soundFormats()) {
        SCOPED_TRACE(format.name);
        const auto path = folder_ / (std::string("sound.") + format.extension);
        if (!writeSoundFile(path, format.sndfileFormat, 2, kDeviceRate, signal)) {
            ASSERT_TRUE(format.lossy);  // MP3 only where libsndfile writes it
            continue;
        }
        sndPlaySoundA(path.string(), kOnce);
        const std::vector<float> output = captured();
        const std::size_t start = firstSoundFrame(output, 2);
        const std::size_t end = endOfSound(output, 2);
        ASSERT_LT(start, end);
        // Lossless files give their frames back; a lossy coder may pad its last block, and
        // MP3 adds its encoder's delay. A player starved of the processor on a busy machine
        // leaves gaps of silence, which it counts.
        const auto starved =
            static_cast<double>(player().progress().starvedFrames - starvedAtStart_);
        EXPECT_NEAR(static_cast<double>(end - start), frames,
                    (format.lossy ? 2 * 1152 : 2) + starved);
        // Measured over 0.3 s from 0.1 s in: the first channel's tone and the second's, each
        // at its level, which a wrong rate or swapped channels would not give.
        const std::size_t from = start + kDeviceRate / 10;
        const auto length = static_cast<std::size_t>(kDeviceRate * 3 / 10);
        ASSERT_GE(output.size() / 2, from + length);
        const double tolerance = format.lossy ? 1.0 : 0.1;
        const Stretch first{{output, 2, 0}, from, length};
        const Stretch second{{output, 2, 1}, from, length};
        EXPECT_NEAR(decibels(toneAmplitude(first, kFirstTone, kDeviceRate), 0.8), 0.0, tolerance);
        EXPECT_NEAR(decibels(toneAmplitude(second, kSecondTone, kDeviceRate), 0.5), 0.0, tolerance);
        EXPECT_LT(toneAmplitude(first, kSecondTone, kDeviceRate), 0.01);
        freshOutput();
    }
}

}  // namespace
}  // namespace tonelark::test
