/*
 * Tests that WaveFacts reads a WAV header through a ByteSource and that describeWaveFacts turns it
 * into one line of rate, sample kind, channels, length and size, or into a short reason when the
 * file cannot be used. WatchedSource wraps a MemoryByteSource. It counts the bytes asked of it and
 * can fail reads from a chosen offset, so the tests can check that only the header is read and
 * that a read error gets its own reason. The helpers build whole files and special fmt chunks with
 * WavFixture. The length and size formatters are also checked on their own.
 */
#include "sound/WaveFacts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/MemoryByteSource.h"
#include "sound/WaveFactsText.h"
#include "support/TempFile.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using WavFixture::concat;
using WavFixture::format;
using WavFixture::le16;
using WavFixture::le32;
using Pad = RiffBuilder::Pad;

// A memory source over bytes the caller keeps alive; it adds up the bytes asked of it and
// can fail reads from an offset on.
class WatchedSource : public ByteSource {
  public:
    WatchedSource(const Bytes& bytes, std::uint64_t& bytesRead)
        : memory_(bytes), read_(bytesRead) {}
    std::uint64_t size() const override { return memory_.size(); }
    // A read at or past failReadsFrom fails before it is counted. The counter adds the count
    // requested, not the bytes actually returned, so a read running past the end still counts in
    // full.
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        if (offset >= failReadsFrom) return -1;
        read_ += count;
        return memory_.readAt(offset, dest, count);
    }
    std::int32_t close() override { return 0; }

    // UINT64_MAX means no read ever fails.
    std::uint64_t failReadsFrom = UINT64_MAX;

  private:
    MemoryByteSource memory_;
    // A reference to the caller's counter, which must outlive the source.
    std::uint64_t& read_;
};

// Each call uses a fresh source, and its byte count is thrown away.
std::string factsOf(const Bytes& file) {
    std::uint64_t bytesRead = 0;
    return describeWaveFacts(WaveFacts::read(std::make_unique<WatchedSource>(file, bytesRead)));
}

Bytes wave(const Bytes& formatChunk, const Bytes& data) {
    return RiffBuilder().chunk("fmt ", formatChunk).chunk("data", data).bytes();
}

// The fmt chunk of an IMA ADPCM file: 256-byte blocks of 505 frames, mono.
Bytes imaAdpcmFormat() {
    // The trailing cbSize of 2 carries the frames-per-block field. Per IMA ADPCM, a mono block
    // holds a 4-byte header frame plus two frames per byte: (256 - 4) * 2 + 1 = 505. The short
    // 36-byte block gives (36 - 4) * 2 + 1 = 65.
    return concat({format(1, 4, 8000, 0x11, 256), le16(2), le16(505)});
}

// WAVE_FORMAT_EXTENSIBLE: 24 valid bits in 32-bit containers, six channels, PCM; or, with
// any other GUID tail, a sub-format of no known family.
Bytes extensible24in32(Bytes guidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA,
                                         0x00, 0x38, 0x9B, 0x71}) {
    // The frame is 6 channels of 4-byte containers, so block align is 24 and the byte rate is
    // 44100 * 24. The description shows the 24 valid bits, not the 32-bit container. For 441 * 24
    // data bytes that is 441 frames, or 0.010 s.
    return concat({le16(0xFFFE), le16(6), le32(44100), le32(44100 * 24), le16(24), le16(32),
                   le16(22), le16(24), le32(0x3F), le16(1), guidTail});
}

// Every file here has a 44-byte header: 12 for the RIFF form, 24 for fmt and 8 for the data
// header. For the first case, 264600 / 4 = 66150 frames, and 66150 / 44100 = 1.5 s. The size is
// (264600 + 44) / 1024 = 258.4 KiB.
TEST(WaveFactsTest, TheHeaderGivesRateKindChannelsLengthAndSize) {
    struct Case {
        const char* name;
        Bytes file;
        const char* facts;
    };
    const Case cases[] = {
        {"44100-2-16", wave(format(2, 16, 44100), Bytes(264600)),
         "44100 Hz, 16-bit, stereo, 0:01.500, 258.4 KiB"},
        {"8000-1-8, over a minute", wave(format(1, 8, 8000), Bytes(490000)),
         "8000 Hz, 8-bit, mono, 1:01.250, 478.6 KiB"},
        {"48000-2-24", wave(format(2, 24, 48000), Bytes(600)),
         "48000 Hz, 24-bit, stereo, 0:00.002, 644 bytes"},
        {"96000-1-float32", wave(format(1, 32, 96000, 3), Bytes(384)),
         "96000 Hz, 32-bit float, mono, 0:00.001, 428 bytes"},
        {"8000-1-mu-law", wave(format(1, 8, 8000, 7), Bytes(4000)),
         "8000 Hz, \u00b5-law, mono, 0:00.500, 3.9 KiB"},
        {"8000-2-a-law", wave(format(2, 8, 8000, 6), Bytes(4000)),
         "8000 Hz, A-law, stereo, 0:00.250, 3.9 KiB"},
        // Two whole blocks and a short one of 36 bytes: 505 + 505 + 65 frames.
        {"8000-1-ima-adpcm", wave(imaAdpcmFormat(), Bytes(2 * 256 + 36)),
         "8000 Hz, IMA ADPCM, mono, 0:00.134, 596 bytes"},
        {"44100-6-24in32-extensible", wave(extensible24in32(), Bytes(441 * 24)),
         "44100 Hz, 24-bit, 6 channels, 0:00.010, 10.4 KiB"},
        {"extensible, unknown sub-format", wave(extensible24in32(Bytes(14, 0)), Bytes(441 * 24)),
         "44100 Hz, format 0xFFFE, 6 channels, 0:00.010, 10.4 KiB"},
        // An unknown coding is timed by its average byte rate.
        {"unknown-coding", wave(format(1, 0, 8000, 0x1234, 1), Bytes(12000)),
         "8000 Hz, format 0x1234, mono, 0:01.500, 11.8 KiB"},
        {"rate-0", wave(format(1, 16, 0), Bytes(4)),
         "0 Hz, 16-bit, mono, length unknown, 48 bytes"},
        // A data chunk that declares more than the file holds: timed by what is there.
        {"data-cut-short",
         RiffBuilder()
             .chunk("fmt ", format(1, 16, 8000))
             .chunk("data", 16000, Bytes(4000), Pad::none)
             .bytes(),
         "8000 Hz, 16-bit, mono, 0:00.250, 3.9 KiB"},
    };
    // SCOPED_TRACE tags any failure with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(factsOf(c.file), c.facts);
    }
}

TEST(WaveFactsTest, AFileThatIsNotAReadableWaveGivesAPlainReason) {
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;
    };
    const Bytes data(8);
    const Case cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'}, "not a WAV file"},
        {"avi-form", RiffBuilder("AVI ").chunk("fmt ", format(1, 16)).chunk("data", data).bytes(),
         "not a WAV file"},
        {"no-fmt", RiffBuilder().chunk("data", data).bytes(), "no format chunk"},
        {"fmt-10-bytes", RiffBuilder().chunk("fmt ", Bytes(10)).chunk("data", data).bytes(),
         "format chunk too short"},
        {"no-data", RiffBuilder().chunk("fmt ", format(1, 16)).bytes(), "no data chunk"},
        // The loader looks for the data after the format, and so do the facts.
        {"data-before-fmt", RiffBuilder().chunk("data", data).chunk("fmt ", format(1, 16)).bytes(),
         "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(factsOf(c.file), c.reason);
    }

    // Offset 12 is just past the RIFF header, so the form is recognised but the first chunk header
    // cannot be read. This must be reported as a read failure, not as "not a WAV file".
    std::uint64_t bytesRead = 0;
    const Bytes file = wave(format(1, 16), data);
    auto failing = std::make_unique<WatchedSource>(file, bytesRead);
    failing->failReadsFrom = 12;  // the format chunk's header
    EXPECT_EQ(describeWaveFacts(WaveFacts::read(std::move(failing))), "cannot read the file");
}

// There are 4 MiB of data at 4 bytes a frame: 1048576 frames / 44100 is about 23.777 s. The cap on
// bytesRead shows that the data itself is never read.
TEST(WaveFactsTest, ReadsTheHeaderOnlyWhateverTheFileSize) {
    std::uint64_t bytesRead = 0;
    const Bytes big = wave(format(2, 16, 44100), Bytes(4 << 20));
    const WaveFacts facts = WaveFacts::read(std::make_unique<WatchedSource>(big, bytesRead));
    EXPECT_EQ(describeWaveFacts(facts), "44100 Hz, 16-bit, stereo, 0:23.777, 4.0 MiB");
    EXPECT_LE(bytesRead, 64u);
}

// The TempFile name holds the byte 0xFF. A missing path and a directory give different reasons.
TEST(WaveFactsTest, ReadsFilesOnDiskByTheirNameBytes) {
    // The name is not valid UTF-8: the bytes are what opens it.
    const TempFile file("tone \xff.wav", wave(format(1, 8, 8000), Bytes(8000)));
    EXPECT_EQ(describeWaveFacts(WaveFacts::read(file.string())),
              "8000 Hz, 8-bit, mono, 0:01.000, 7.9 KiB");
    EXPECT_EQ(describeWaveFacts(WaveFacts::read(file.string() + ".gone")), "file not found");
    EXPECT_EQ(describeWaveFacts(WaveFacts::read(file.path().parent_path().string())),
              "cannot open the file");
}

// Lengths round to the millisecond before the minutes are split off, so 59.9996 carries to
// 1:00.000. Minutes never roll into hours (3661.5 s gives 61:01.500).
TEST(WaveFactsTest, LengthsAndSizesReadAsPeopleWriteThem) {
    struct Length {
        double seconds;
        const char* text;
    };
    const Length lengths[] = {
        {0.0, "0:00.000"},     {0.0004, "0:00.000"},  {0.0006, "0:00.001"},
        {59.9994, "0:59.999"}, {59.9996, "1:00.000"}, {3661.5, "61:01.500"},
    };
    for (const Length& l : lengths) {
        SCOPED_TRACE(l.seconds);
        EXPECT_EQ(describeLength(l.seconds), l.text);
    }
    struct Size {
        std::uint64_t bytes;
        const char* text;
    };
    // 1048575 bytes is 1023.999 KiB but is expected as 1.0 MiB, not 1024.0 KiB. GiB is the largest
    // unit, so 2^50 bytes shows as 1048576.0 GiB. One byte takes the singular.
    const Size sizes[] = {
        {0, "0 bytes"},          {1, "1 byte"},
        {1023, "1023 bytes"},    {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},       {1048575, "1.0 MiB"},
        {5ull << 30, "5.0 GiB"}, {1ull << 50, "1048576.0 GiB"},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.bytes);
        EXPECT_EQ(describeFileSize(s.bytes), s.text);
    }
}

}  // namespace
}  // namespace tonelark
