/*
 * Tests RiffFile, which walks RIFF chunk headers over a ByteSource it owns. descend with
 * Find::riff scans the top-level chunks for a RIFF form of the requested type. descend with
 * Find::chunk scans from the current position for a sub-chunk inside a given form. read copies
 * bytes from the current position, ascend moves past a chunk and its pad byte, and close releases
 * the source once. RiffBuilder and the WavFixture helpers build the inputs; CountingSource and
 * HugeSource stand in for failing or very large sources.
 */
#include "platform/RiffFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CountingSource.h"
#include "platform/FourCC.h"
#include "platform/MemoryByteSource.h"
#include "platform/RiffError.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using WavFixture::chunk;
using WavFixture::concat;
using WavFixture::le32;

RiffFile fileOver(const Bytes& bytes) {
    return RiffFile(std::make_unique<MemoryByteSource>(bytes));
}

// Finds the WAVE form from the start of the file, as the loader does.
auto descendIntoWave(RiffFile& file, ChunkInfo& form) {
    // The form type is matched byte for byte, so a lower-case "wave" form is not found.
    form.fccType = fourCC("WAVE");
    return file.descend(form, nullptr, RiffFile::Find::riff);
}

// Finds the sub-chunk `id` inside `form`, from the current position.
auto descendIntoChunk(RiffFile& file, const ChunkInfo& form, const char* id, ChunkInfo& sub) {
    sub.ckid = fourCC(id);
    return file.descend(sub, &form, RiffFile::Find::chunk);
}

// Rebuilds the four characters from the lowest byte up, the order in which fourCC packs them.
std::string idText(FourCC code) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((code >> (8 * i)) & 0xFF);
    return s;
}

TEST(FourCC, PadsWithBlanksCutsAtFourAndKeepsCase) {
    EXPECT_EQ(idText(fourCC("fmt")), "fmt ");
    EXPECT_EQ(idText(fourCC("WAVE")), "WAVE");
    EXPECT_EQ(idText(fourCC("wave")), "wave");
    EXPECT_EQ(idText(fourCC("LISTING")), "LIST");
    EXPECT_EQ(idText(fourCC("")), "    ");
    // The first character is the lowest byte, as the file stores it.
    EXPECT_EQ(fourCC("RIFF"), 0x46464952u);
}

// dataOffset is the position just after a chunk's 8-byte header. For the form, cksize counts the
// form type and the chunks: the 36-byte file gives 36 - 8 = 28. After a 3-byte JUNK chunk plus its
// pad byte the form starts at 12, so its data sits at 20.
TEST(RiffFile, FindRiffFollowsTheTopLevelChunks) {
    const Bytes avi = RiffBuilder("AVI ").chunk("strh", Bytes(6, 1)).bytes();
    struct Case {
        const char* name;
        Bytes file;
        std::int32_t result;
        std::uint32_t dataOffset;  // when found
        std::int32_t size;
    };
    const Bytes wave = RiffBuilder().chunk("fmt ", Bytes(16)).bytes();  // 36 bytes
    const Case cases[] = {
        {"form at the start", wave, riffOk, 8, 28},
        {"after a chunk of odd size and its pad byte", concat({chunk("JUNK", Bytes(3, 7)), wave}),
         riffOk, 20, 28},
        {"after a form of another type", concat({avi, wave}), riffOk,
         static_cast<std::uint32_t>(avi.size() + 8), 28},
        {"only a form of another type", avi, riffChunkNotFound, 0, 0},
        {"form type in lower case", RiffBuilder("wave").bytes(), riffChunkNotFound, 0, 0},
        {"id in lower case", concat({{'r', 'i', 'f', 'f'}, le32(4), {'W', 'A', 'V', 'E'}}),
         riffChunkNotFound, 0, 0},
        {"empty file", {}, riffChunkNotFound, 0, 0},
        {"shorter than a header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0}, riffChunkNotFound, 0, 0},
        {"header without its form type", concat({{'R', 'I', 'F', 'F'}, le32(4)}), riffChunkNotFound,
         0, 0},
        {"plain text",
         Bytes(std::begin("Just some words, no RIFF here."),
               std::end("Just some words, no RIFF here.")),
         riffChunkNotFound, 0, 0},
        {"a chunk declaring more than the file holds hides what follows",
         concat({{'J', 'U', 'N', 'K'}, le32(1000), wave}), riffChunkNotFound, 0, 0},
        {"a chunk declaring 4 GiB - 1", concat({{'J', 'U', 'N', 'K'}, le32(0xFFFFFFFF), wave}),
         riffChunkNotFound, 0, 0},
        {"no pad byte after an odd chunk misaligns the next header",
         concat({{'J', 'U', 'N', 'K'}, le32(3), Bytes(3, 7), wave}), riffChunkNotFound, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiffFile file = fileOver(c.file);
        ChunkInfo form;
        ASSERT_EQ(descendIntoWave(file, form), c.result);
        if (c.result != riffOk) continue;
        EXPECT_EQ(idText(form.ckid), "RIFF");
        EXPECT_EQ(idText(form.fccType), "WAVE");
        EXPECT_EQ(form.cksize, c.size);
        EXPECT_EQ(form.dwDataOffset, c.dataOffset);
        EXPECT_EQ(form.dwFlags, 0u);
        // descend with Find::riff leaves the position past the 4-byte form type, ready for the
        // first sub-chunk.
        EXPECT_EQ(file.position(), c.dataOffset + 4);
    }
}

// The form's own header and type take 12 bytes, so a first sub-chunk's data is at 20. A LIST
// holding a 24-byte chunk is 32 bytes long, which puts the next data at 12 + 32 + 8 = 52. Expected
// to pass: a form size larger than the file, or one negative as a signed number, still lets the
// search run to the file's end.
TEST(RiffFile, FindChunkStaysInsideTheFormAndTheFile) {
    const Bytes fmt(16, 0x11);
    struct Case {
        const char* name;
        Bytes file;
        std::int32_t result;
        std::uint32_t dataOffset;  // when found
    };
    const Case cases[] = {
        {"first in the form", RiffBuilder().chunk("fmt ", fmt).bytes(), riffOk, 20},
        {"after a list chunk, whose inside is not looked at",
         RiffBuilder().chunk("LIST", chunk("fmt ", Bytes(16, 0x22))).chunk("fmt ", fmt).bytes(),
         riffOk, 20 + 8 + 24},
        {"after a chunk of odd size and its pad byte",
         RiffBuilder().chunk("odd ", Bytes(5, 1)).chunk("fmt ", fmt).bytes(), riffOk, 20 + 14},
        {"id in upper case", RiffBuilder().chunk("FMT ", fmt).bytes(), riffChunkNotFound, 0},
        {"missing", RiffBuilder().chunk("data", fmt).bytes(), riffChunkNotFound, 0},
        {"after the end of the form",
         RiffBuilder().chunk("JUNK", Bytes(4)).formSize(4 + 12).after(chunk("fmt ", fmt)).bytes(),
         riffChunkNotFound, 0},
        {"header straddling the end of the form",
         RiffBuilder().chunk("fmt ", fmt).formSize(4 + 4).bytes(), riffChunkNotFound, 0},
        {"form declaring more than the file holds",
         RiffBuilder().chunk("fmt ", fmt).formSize(1000).bytes(), riffOk, 20},
        {"form size negative as a signed number",
         RiffBuilder().chunk("fmt ", fmt).formSize(0xFFFFFFF0).bytes(), riffOk, 20},
        {"header cut off by the end of the file",
         concat({RiffBuilder().bytes(), {'f', 'm', 't', ' ', 16, 0}}), riffChunkNotFound, 0},
        {"data cut off by the end of the file still found",
         concat({RiffBuilder().formSize(28).bytes(), {'f', 'm', 't', ' '}, le32(16), Bytes(3)}),
         riffOk, 20},
        {"a chunk declaring more than the form holds hides what follows",
         RiffBuilder().chunk("JUNK", 0x7FFFFFFF, Bytes(4)).chunk("fmt ", fmt).bytes(),
         riffChunkNotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiffFile file = fileOver(c.file);
        ChunkInfo form;
        ASSERT_EQ(descendIntoWave(file, form), riffOk);
        ChunkInfo sub;
        ASSERT_EQ(descendIntoChunk(file, form, "fmt", sub), c.result);
        if (c.result != riffOk) continue;
        EXPECT_EQ(idText(sub.ckid), "fmt ");
        EXPECT_EQ(sub.cksize, 16);
        EXPECT_EQ(sub.dwDataOffset, c.dataOffset);
        EXPECT_EQ(file.position(), c.dataOffset);
    }
}

// A source of 6 GiB that holds a chunk declaring nearly 4 GiB at the start and a RIFF WAVE
// header wherever it is asked past that.
class HugeSource : public ByteSource {
  public:
    // 6 << 30 is 6 GiB.
    std::uint64_t size() const override { return std::uint64_t{6} << 30; }
    // Offset 0 gives a JUNK header declaring 0xFFFFFFF0 bytes, and every other offset gives a RIFF
    // WAVE header. The bytes are copied from the start of the header whatever the offset asks for.
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        const Bytes header =
            offset == 0 ? concat({{'J', 'U', 'N', 'K'}, le32(0xFFFFFFF0)}) : RiffBuilder().bytes();
        const std::size_t n = std::min(count, header.size());
        std::memcpy(dest, header.data(), n);
        return static_cast<std::int64_t>(n);
    }
    std::int32_t close() override { return 0; }
};

TEST(RiffFile, OnlyTheFirst4GiBAreSearched) {
    // The next header would start at 0xFFFFFFF8 and end past 4 GiB, where a 32-bit record
    // cannot say where its data is.
    RiffFile file(std::make_unique<HugeSource>());
    ChunkInfo form;
    EXPECT_EQ(descendIntoWave(file, form), riffChunkNotFound);
}

// The data chunk declares 10 bytes but holds 6 and has no pad byte. formSize(12) covers only
// "WAVE" and the data chunk's header, yet the reads still return 4 and then 2 and stop only at the
// end of the file.
TEST(RiffFile, ReadIsBoundedByTheFileOnly) {
    // The form ends after the data chunk's header; the read goes on to the end of the file.
    const Bytes bytes = RiffBuilder()
                            .chunk("data", 10, {1, 2, 3, 4, 5, 6}, RiffBuilder::Pad::none)
                            .formSize(12)
                            .bytes();
    RiffFile file = fileOver(bytes);
    ChunkInfo form;
    ASSERT_EQ(descendIntoWave(file, form), riffOk);
    ChunkInfo data;
    ASSERT_EQ(descendIntoChunk(file, form, "data", data), riffOk);

    std::array<std::uint8_t, 10> out{};
    EXPECT_EQ(file.read(out.data(), 4), 4);
    EXPECT_EQ(file.read(out.data() + 4, 6), 2);  // the file ends first
    EXPECT_EQ(out, (std::array<std::uint8_t, 10>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(file.read(out.data(), 6), 0);    // already at the end
    EXPECT_EQ(file.read(out.data(), -1), -1);  // a negative count is an error, not a read
    EXPECT_EQ(file.read(out.data(), 0), 0);
}

// Only 1 of the 17 bytes is read before ascend, yet the position lands at 20 + 17 + 1 = 38, past
// the pad byte; the data chunk's data then starts at 38 + 8 = 46.
TEST(RiffFile, AscendMovesPastThePadByteWhateverWasRead) {
    const Bytes bytes = RiffBuilder()
                            .chunk("fmt ", Bytes(17, 9))  // odd size: a pad byte follows
                            .chunk("data", {4, 5})
                            .bytes();
    RiffFile file = fileOver(bytes);
    ChunkInfo form;
    ASSERT_EQ(descendIntoWave(file, form), riffOk);
    ChunkInfo sub;
    ASSERT_EQ(descendIntoChunk(file, form, "fmt ", sub), riffOk);
    std::uint8_t one = 0;
    ASSERT_EQ(file.read(&one, 1), 1);
    EXPECT_EQ(file.ascend(sub), riffOk);
    EXPECT_EQ(file.position(), 20u + 17u + 1u);
    sub.ckid = fourCC("data");
    ASSERT_EQ(file.descend(sub, &form, RiffFile::Find::chunk), riffOk);
    EXPECT_EQ(sub.dwDataOffset, 20u + 18u + 8u);
}

// The fmt chunk declares 0x7FFFFFFF bytes, so ascend puts the position far past the file's end.
// After that, read returns 0 and leaves the buffer as it was, and no later chunk can be found.
TEST(RiffFile, AscendPastTheEndLeavesNothingToFindOrRead) {
    const Bytes bytes =
        RiffBuilder().chunk("fmt ", 0x7FFFFFFF, Bytes(16)).chunk("data", {1}).bytes();
    RiffFile file = fileOver(bytes);
    ChunkInfo form;
    ASSERT_EQ(descendIntoWave(file, form), riffOk);
    ChunkInfo sub;
    ASSERT_EQ(descendIntoChunk(file, form, "fmt ", sub), riffOk);
    EXPECT_EQ(file.ascend(sub), riffOk);
    EXPECT_GT(file.position(), bytes.size());
    std::uint8_t out = 0x5A;
    EXPECT_EQ(file.read(&out, 1), 0);
    EXPECT_EQ(out, 0x5A);
    sub.ckid = fourCC("data");
    EXPECT_EQ(file.descend(sub, &form, RiffFile::Find::chunk), riffChunkNotFound);
}

// failReadsFrom = 0 fails the very first header read. With 20, the headers at offsets 0 to 19 read
// fine, so both descends succeed and only the data read at 20 fails.
TEST(RiffFile, ReadErrorsAreReported) {
    const Bytes bytes = RiffBuilder().chunk("fmt ", Bytes(16)).bytes();
    {
        SCOPED_TRACE("descend");
        auto source = std::make_unique<CountingSource>(bytes);
        source->failReadsFrom = 0;
        RiffFile file(std::move(source));
        ChunkInfo form;
        EXPECT_EQ(descendIntoWave(file, form), riffCannotRead);
    }
    {
        SCOPED_TRACE("read");
        auto source = std::make_unique<CountingSource>(bytes);
        source->failReadsFrom = 20;
        RiffFile file(std::move(source));
        ChunkInfo form;
        ASSERT_EQ(descendIntoWave(file, form), riffOk);
        ChunkInfo sub;
        ASSERT_EQ(descendIntoChunk(file, form, "fmt ", sub), riffOk);
        std::array<std::uint8_t, 4> out{};
        EXPECT_EQ(file.read(out.data(), 4), -1);
    }
}

// The counter shows the source is closed once, even though close is called twice and the
// destructor runs afterwards.
TEST(RiffFile, ClosesItsSourceExactlyOnce) {
    const Bytes bytes = RiffBuilder().bytes();
    int closes = 0;
    {
        auto source = std::make_unique<CountingSource>(bytes, &closes);
        source->closeResult = riffCannotClose;
        RiffFile file(std::move(source));
        EXPECT_TRUE(file.isOpen());
        EXPECT_EQ(file.close(), riffCannotClose);  // the source's own result
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.close(), riffCannotClose);  // nothing left to close
        std::uint8_t out = 0;
        EXPECT_EQ(file.read(&out, 1), -1);
        ChunkInfo form;
        EXPECT_EQ(file.descend(form, nullptr, RiffFile::Find::riff), riffCannotRead);
    }
    EXPECT_EQ(closes, 1);
    { RiffFile forgotten(std::make_unique<CountingSource>(bytes, &closes)); }
    EXPECT_EQ(closes, 2);  // a file never closed is closed when it goes
}

}  // namespace
}  // namespace tonelark
