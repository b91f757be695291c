/*
 * Tests how descriptions are read from sound files. Wave files are built in memory with
 * RiffBuilder and read through CountingSource, which sums the bytes asked of it, so a test can
 * bound what a lying chunk size costs. A table of cases fixes the order of the texts, one copy of
 * repeated parts, passing over other LIST types, cutting at a NUL and at blanks, Latin-1 bytes,
 * and rejection of other RIFF forms. A last test writes a WAV and a libsndfile FLAC to a temp
 * folder and reads their description and facts back through SoundHeaders.
 */
#include "library/EmbeddedDescription.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "library/SoundHeaders.h"
#include "platform/MemoryByteSource.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using WavFixture::concat;
using WavFixture::format;

// Chunk ids and list types pass nul = false so they stay exactly four bytes.
Bytes text(const std::string& s, bool nul = true) {
    Bytes bytes(s.begin(), s.end());
    if (nul) bytes.push_back(0);
    return bytes;
}

// A "bext" chunk whose 256-byte Description field holds `description`, then the rest of
// the chunk's fixed fields as zeros.
Bytes bext(const std::string& description) {
    // 602 zero bytes: the Description field is the first 256, and the text is copied to its start.
    Bytes bytes(602, 0);
    std::copy(description.begin(), description.end(), bytes.begin());
    return bytes;
}

// The list begins with its four-byte type INFO, then one sub-chunk per pair, in the order given,
// each text ending in a NUL.
Bytes infoList(std::initializer_list<std::pair<const char*, std::string>> texts) {
    Bytes list = text("INFO", false);
    for (const auto& [id, value] : texts) {
        list = concat({list, WavFixture::chunk(id, text(value))});
    }
    return list;
}

// A memory source that adds up the bytes asked of it.
class CountingSource : public ByteSource {
  public:
    explicit CountingSource(const Bytes& bytes) : memory_(bytes) {}
    std::uint64_t size() const override { return memory_.size(); }
    // Adds the count asked for, not the bytes returned, so a read past the end still counts in
    // full.
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        asked += count;
        return memory_.readAt(offset, dest, count);
    }
    std::int32_t close() override { return 0; }
    std::uint64_t asked = 0;

  private:
    MemoryByteSource memory_;
};

std::string describe(const Bytes& file) {
    CountingSource source(file);
    return readWaveDescription(source);
}

// Four 16-bit samples, used as a tiny data chunk.
const Bytes kPcm = WavFixture::samples16({1, 2, 3, 4});

TEST(EmbeddedDescriptionTest, ReadsBextAndInfoTextsOfWaveFiles) {
    struct Case {
        const char* label;
        Bytes file;
        std::string description;
    };
    // The expected order is bext, INAM, ISBJ, ICMT, IKEY, joined by newlines, whatever their order
    // in the file. IART is not part of the description.
    const Case cases[] = {
        {"bext and every INFO text, in order",
         RiffBuilder()
             .chunk("fmt ", format(1, 16))
             .chunk("LIST", infoList({{"IKEY", "creak; hinge"},
                                      {"ICMT", "recorded 2019"},
                                      {"INAM", "Creaky door"},
                                      {"ISBJ", "Doors"},
                                      {"IART", "not searched"}}))
             .chunk("bext", bext("Old wooden door, slow creak"))
             .chunk("data", kPcm)
             .bytes(),
         "Old wooden door, slow creak\nCreaky door\nDoors\nrecorded 2019\ncreak; hinge"},
        {"no description at all",
         RiffBuilder().chunk("fmt ", format(1, 16)).chunk("data", kPcm).bytes(), ""},
        {"a part said twice is kept once",
         RiffBuilder()
             .chunk("bext", bext("Door"))
             .chunk("LIST", infoList({{"INAM", "Door"}}))
             .bytes(),
         "Door"},
        {"a LIST of another type is passed over",
         RiffBuilder()
             .chunk("LIST", concat({text("adtl", false), WavFixture::chunk("INAM", text("x"))}))
             .chunk("LIST", infoList({{"INAM", "Second list"}}))
             .bytes(),
         "Second list"},
        {"blanks and the text after a NUL are dropped",
         RiffBuilder().chunk("LIST", infoList({{"ICMT", "  padded \0junk"}})).bytes(), "padded"},
        {"Latin-1 bytes kept as they are",
         RiffBuilder().chunk("LIST", infoList({{"INAM", "B\xE4sse"}})).bytes(), "B\xE4sse"},
        {"an empty bext chunk", RiffBuilder().chunk("bext", Bytes{}).bytes(), ""},
        {"not a WAV file", RiffBuilder("AVI ").chunk("bext", bext("x")).bytes(), ""},
        {"a text without its NUL",
         RiffBuilder()
             .chunk("LIST",
                    concat({text("INFO", false), WavFixture::chunk("INAM", text("odd", false))}))
             .bytes(),
         "odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(describe(c.file), c.description);
    }
}

TEST(EmbeddedDescriptionTest, ALyingChunkSizeCostsNothing) {
    using Pad = RiffBuilder::Pad;
    struct Case {
        const char* label;
        Bytes file;
    };
    // Each case declares far more than it holds. The INAM size is written by hand with le32, so
    // its sub-chunk claims 0x7FFFFFFF bytes inside an honest LIST.
    const Case cases[] = {
        {"bext claims 4 GiB",
         RiffBuilder().chunk("bext", 0xFFFFFFF0u, bext("Door"), Pad::none).bytes()},
        {"LIST claims 4 GiB",
         RiffBuilder().chunk("LIST", 0xFFFFFFF0u, infoList({{"INAM", "Door"}}), Pad::none).bytes()},
        {"INAM claims 2 GiB",
         RiffBuilder()
             .chunk("LIST", concat({text("INFO", false), WavFixture::le32(0), text("INAM", false),
                                    WavFixture::le32(0x7FFFFFFF), text("Door")}))
             .bytes()},
        {"form claims 4 GiB",
         RiffBuilder().chunk("bext", bext("Door")).formSize(0xFFFFFFFFu).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CountingSource source(c.file);
        const std::string description = readWaveDescription(source);
        // 70 KiB is far below any declared size, so a reader that followed a declared size would
        // fail here.
        EXPECT_LE(source.asked, 70u * 1024) << description;
    }
}

// Writes a FLAC file with libsndfile, carrying a title, comment, artist and album.
void writeTaggedFlac(const std::string& path) {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT in a void helper returns only from this helper, so the calling test goes on unless it
    // checks for failure.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_set_string(file, SF_STR_TITLE, "Creaky door");
    sf_set_string(file, SF_STR_COMMENT, "slow creak");
    sf_set_string(file, SF_STR_ARTIST, "Field Recorder");
    sf_set_string(file, SF_STR_ALBUM, "Doors Volume 1");
    sf_set_string(file, SF_STR_COPYRIGHT, "not searched");
    const std::vector<short> frames(800, 100);
    sf_writef_short(file, frames.data(), static_cast<sf_count_t>(frames.size()));
    sf_close(file);
}

TEST(EmbeddedDescriptionTest, SoundHeadersReadDescriptionAndFactsFromDisk) {
    TempFolder folder;
    const std::string wave = folder.string() + "/door.wav";
    WavFixture::writeFile(wave, RiffBuilder()
                                    .chunk("fmt ", format(1, 16, 8000))
                                    .chunk("bext", bext("Old door"))
                                    .chunk("data", kPcm)
                                    .bytes());
    const SoundHeaders waveHeaders = SoundHeaders::read(wave);
    EXPECT_EQ(waveHeaders.description, "Old door");
    // rfind with position 0 equals 0 only when facts begins with the given text.
    EXPECT_EQ(waveHeaders.facts.rfind("8000 Hz, 16-bit, mono", 0), 0u) << waveHeaders.facts;

    const std::string flac = folder.string() + "/door.flac";
    writeTaggedFlac(flac);
    const SoundHeaders flacHeaders = SoundHeaders::read(flac);
    // The FLAC's title, comment, artist and album are joined by newlines in that order.
    EXPECT_EQ(flacHeaders.description, "Creaky door\nslow creak\nField Recorder\nDoors Volume 1");
    EXPECT_EQ(flacHeaders.facts.rfind("FLAC, 16-bit", 0), 0u) << flacHeaders.facts;

    // For a file that does not exist, the description is empty but facts still holds some text.
    const SoundHeaders missing = SoundHeaders::read(folder.string() + "/gone.wav");
    EXPECT_EQ(missing.description, "");
    EXPECT_FALSE(missing.facts.empty());
}

}  // namespace
}  // namespace tonelark
