// The loader for sound files other than WAV, driven through libsndfile: what the store
// holds for each kind of source, and what a file libsndfile cannot read leaves behind.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LoggedMessages.h"
#include "MemoryFiles.h"
#include "sound/DecodedLoader.h"
#include "support/ResidentMemory.h"
#include "support/SoundFormatTable.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

// Every test signal is written at this rate, and each store's nSamplesPerSec and nAvgBytesPerSec
// are checked against it.
constexpr int kRate = 44100;
// 22050 frames, half a second at kRate; a good load must report exactly this many in lTotalFrames.
constexpr int kFrames = kRate / 2;
// Start of the message shown when libsndfile rejects a file; the second test strips it to reach
// libsndfile's own reason.
constexpr const char* kPrefix = "Couldn't read sound file: ";

// The bytes libsndfile writes for the test signal in `format`.
Bytes soundBytes(int format, int frames = kFrames) {
    // Locals are destroyed in reverse order, so the stream closes before the folder; the returned
    // bytes are built from the stream before either goes.
    const TempFolder folder;
    const std::filesystem::path path = folder.path() / "sound";
    // Two channels at kRate. A failed write is recorded as a test failure, but whatever bytes the
    // file holds are still returned.
    EXPECT_TRUE(test::writeSoundFile(path, format, 2, kRate, test::twoToneSignal(frames, kRate)));
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each case writes one format and checks the store's header. 8- and 16-bit PCM come back as 16-bit
// PCM, wider PCM as 32-bit PCM, and float, double and Vorbis as 32-bit float. Tag 1 goes with pcm
// and tag 3 with ieeeFloat in every case.
TEST(DecodedLoader, HoldsSixteenBitSourcesAtSixteenBitsAndWiderOnesAtMostThirtyTwo) {
    struct Case {
        const char* name;
        int format;
        std::int16_t formatTag;
        std::int16_t bits;
        SampleEncoding encoding;
    };
    // clang-format off
    const Case cases[] = {
        {"AIFF 8-bit",  SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 16, SampleEncoding::pcm},
        {"FLAC 16-bit", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 16, SampleEncoding::pcm},
        {"FLAC 24-bit", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 32, SampleEncoding::pcm},
        {"CAF 32-bit",  SF_FORMAT_CAF  | SF_FORMAT_PCM_32, 1, 32, SampleEncoding::pcm},
        {"AU float",    SF_FORMAT_AU   | SF_FORMAT_FLOAT,  3, 32, SampleEncoding::ieeeFloat},
        {"W64 double",  SF_FORMAT_W64  | SF_FORMAT_DOUBLE, 3, 32, SampleEncoding::ieeeFloat},
        {"Ogg Vorbis",  SF_FORMAT_OGG  | SF_FORMAT_VORBIS, 3, 32, SampleEncoding::ieeeFloat},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        MemoryFiles files(log);
        files.add("sound", soundBytes(c.format));
        LoggedMessages messages(log);
        SampleStore store;
        LoadDecodedFile(store, "sound", messages, files);
        ASSERT_TRUE(store.bLoaded);
        // A good load opens the source once, closes it once and shows no message.
        EXPECT_EQ(log, (EventLog{"open sound", "close"}));
        EXPECT_EQ(store.waveFormat.wFormatTag, c.formatTag);
        EXPECT_EQ(store.waveFormat.wBitsPerSample, c.bits);
        EXPECT_EQ(store.waveFormat.nChannels, 2);
        EXPECT_EQ(store.waveFormat.nSamplesPerSec, kRate);
        // Two channels of c.bits each: 4 bytes a frame at 16 bits, 8 at 32.
        EXPECT_EQ(store.waveFormat.nBlockAlign, 2 * c.bits / 8);
        // At 16 bits this is 44100 * 4 = 176400 bytes a second.
        EXPECT_EQ(store.waveFormat.nAvgBytesPerSec, kRate * 2 * c.bits / 8);
        EXPECT_EQ(store.sampleEncoding, c.encoding);
        EXPECT_EQ(store.lTotalFrames, kFrames);
        // Every decoded frame counts as filled: 22050 * 4 = 88200 bytes at 16 bits.
        EXPECT_EQ(store.hWaveData.filled(),
                  static_cast<std::size_t>(kFrames) * store.waveFormat.nBlockAlign);
        // lpWaveData must be the block's own start.
        EXPECT_EQ(store.lpWaveData, store.hWaveData.data());
    }
}

// Each case first loads a good FLAC and then a bad file over it. The bad load opens and closes the
// source, then shows one message, and leaves bLoaded false while the earlier block and frame count
// stay.
TEST(DecodedLoader, AFileLibsndfileCannotReadShowsOneMessageAfterCloseAndKeepsTheLastLoad) {
    const Bytes flac = soundBytes(SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    const std::string text = "This is a text file, not a FLAC file.\n";
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"a truncated FLAC", Bytes(flac.begin(), flac.begin() + flac.size() / 2)},
        {"text named .flac", Bytes(text.begin(), text.end())},
        {"a zero-byte .aif", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        MemoryFiles files(log);
        files.add("good.flac", flac);
        files.add("bad", c.bytes);
        LoggedMessages messages(log);
        SampleStore store;
        LoadDecodedFile(store, "good.flac", messages, files);
        ASSERT_TRUE(store.bLoaded);
        // Kept to show below that the failed load did not swap in another block.
        const std::uint8_t* block = store.lpWaveData;
        // From here on the log holds only the bad load's events.
        log.clear();

        LoadDecodedFile(store, "bad", messages, files);
        EXPECT_FALSE(store.bLoaded);
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0], "open bad");
        EXPECT_EQ(log[1], "close");
        // libsndfile's own reason follows, in plain words: no "Error :", no full stop.
        const std::string message = log[2];
        // rfind from position 0 returns 0 only if the message starts with the prefix, so this is a
        // starts-with check.
        ASSERT_EQ(message.rfind(std::string("message ") + kPrefix, 0), 0u) << message;
        // 8 is the length of "message ", the tag LoggedMessages puts before every text.
        const std::string reason = message.substr(8 + std::string(kPrefix).size());
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find("Error"), std::string::npos) << reason;
        EXPECT_NE(reason.back(), '.') << reason;
        // bLoaded is false, yet the store still points at the good load's block and keeps its
        // 22050 frames.
        EXPECT_EQ(store.lpWaveData, block);
        EXPECT_EQ(store.lTotalFrames, kFrames);
    }
}

// A missing file is never opened, so no close is logged. An empty path then drops the held block
// without asking the files for anything.
TEST(DecodedLoader, AnUnopenableFileGivesTheOpenMessageAndAnEmptyPathReleasesTheBlock) {
    EventLog log;
    MemoryFiles files(log);
    files.add("good.flac", soundBytes(SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    LoggedMessages messages(log);
    SampleStore store;
    LoadDecodedFile(store, "missing.flac", messages, files);
    EXPECT_FALSE(store.bLoaded);
    // The message carries the opener's error code, riffFileNotFound, which MemoryFiles sets for an
    // unknown path.
    EXPECT_EQ(log, (EventLog{"open failed", "message Error opening input file, rc = " +
                                                std::to_string(riffFileNotFound)}));
    LoadDecodedFile(store, "good.flac", messages, files);
    ASSERT_TRUE(store.hWaveData.holdsBlock());
    log.clear();
    // The empty path gives no open, close or message, as the empty log checks.
    LoadDecodedFile(store, "", messages, files);
    EXPECT_FALSE(store.bLoaded);
    EXPECT_FALSE(store.hWaveData.holdsBlock());
    EXPECT_EQ(store.lpWaveData, nullptr);
    EXPECT_TRUE(log.empty());
}

// A FLAC header may declare far more frames than the file holds: the block is made for
// the declared length, but only what decodes takes memory, and only that is counted.
TEST(DecodedLoader, ALyingLengthCostsNothing) {
    Bytes flac = soundBytes(SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    // STREAMINFO's 36-bit total sample count ends at byte 25 (after "fLaC", the block's
    // header and 13 bytes of the block): 2^28 frames, 1 GiB at 4 bytes a frame.
    ASSERT_GT(flac.size(), 26u);
    // Clears the low nibble of byte 21, which holds the count's top four bits, and keeps its high
    // nibble, which belongs to the field before.
    flac[21] = static_cast<std::uint8_t>(flac[21] & 0xF0);
    // With bytes 23 to 25 zero, the count is 0x10 << 24 = 2^28 frames; at 4 bytes a frame that is
    // 2^30 bytes.
    flac[22] = 0x10;
    flac[23] = flac[24] = flac[25] = 0;
    EventLog log;
    MemoryFiles files(log);
    files.add("lying.flac", flac);
    LoggedMessages messages(log);
    SampleStore store;
    // Peak resident memory is reset and read right around the load, so the rise measures the load
    // alone.
    ASSERT_TRUE(test::resetPeakResident());
    const std::int64_t before = test::peakResidentBytes();
    LoadDecodedFile(store, "lying.flac", messages, files);
    const std::int64_t grown = test::peakResidentBytes() - before;
    // If the load fails, this prints the last logged event, which is the message if one was shown.
    ASSERT_TRUE(store.bLoaded) << (log.empty() ? "" : log.back());
    // The block is sized for the declared 2^28 frames: 1 << 30 bytes.
    EXPECT_EQ(store.hWaveData.size(), std::size_t{1} << 30);
    EXPECT_EQ(store.lTotalFrames, kFrames);
    // Only the 22050 frames that decoded count as filled: 88200 bytes.
    EXPECT_EQ(store.hWaveData.filled(), static_cast<std::size_t>(kFrames) * 4);
    // The 1 GiB block raises peak residence by less than 64 MiB, because the untouched rest takes
    // no memory.
    EXPECT_LT(grown, 64 * test::kMiB);
}

}  // namespace
}  // namespace tonelark
