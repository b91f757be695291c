/*
 * Tests opening files from disk. openErrorFromErrno turns errno values into the riff error codes.
 * DiskFileOpener().open and FileByteSource::open return null and set `code` when they fail. An
 * open FileByteSource reads only within the size it took at open, and once closed it fails reads
 * and further closes.
 */
#include "platform/FileByteSource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/DiskFileOpener.h"
#include "platform/RiffError.h"
#include "support/TempFile.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

// Several errno values share one code: EISDIR and ENXIO both give 259, and ENOTDIR, ENAMETOOLONG
// and ELOOP all give 267.
TEST(RiffOpenCodes, EachErrnoMapsToItsDocumentedCode) {
    struct Case {
        int errnoValue;
        std::int32_t code;
    };
    const Case cases[] = {
        {ENOENT, 257},  {ENOMEM, 258},       {EISDIR, 259}, {ENXIO, 259},
        {ENOTDIR, 267}, {ENAMETOOLONG, 267}, {ELOOP, 267},  {EACCES, 268},
        {EPERM, 268},   {EMFILE, 271},       {ENFILE, 271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(openErrorFromErrno(c.errnoValue), c.code);
    }
}

TEST(FileByteSource, OpenFailuresGiveTheirCodes) {
    const TempFile file("tone.wav", WavFixture::pcm(1, 8, {{128}}));
    const std::filesystem::path folder = file.path().parent_path();
    const std::string fifo = (folder / "pipe.wav").string();
    // mkfifo makes a named pipe next to the temp file, and the cases expect open to refuse it with
    // riffCannotOpen.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::int32_t code;
    };
    const Case cases[] = {
        {"no such file", (folder / "missing.wav").string(), riffFileNotFound},
        {"no such folder", (folder / "missing" / "tone.wav").string(), riffFileNotFound},
        {"a file used as a folder", file.string() + "/tone.wav", riffPathNotFound},
        {"a folder", folder.string(), riffCannotOpen},
        {"a pipe, which would block a reader", fifo, riffCannotOpen},
        {"an empty path", "", riffInvalidFile},
        {"a path holding a NUL", std::string("tone\0.wav", 9), riffInvalidFile},
        {"a name too long", (folder / std::string(300, 'x')).string(), riffPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // code starts at 0 so the check sees only what open wrote.
        std::int32_t code = 0;
        EXPECT_EQ(DiskFileOpener().open(c.path, code), nullptr);
        EXPECT_EQ(code, c.code);
    }
}

TEST(FileByteSource, AFileWithoutReadPermissionIsRefused) {
    // Root ignores permission bits, so the open would succeed and the refusal could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const TempFile file("locked.wav", WavFixture::pcm(1, 8, {{128}}));
    std::filesystem::permissions(file.path(), std::filesystem::perms::none);
    std::int32_t code = 0;
    EXPECT_EQ(FileByteSource::open(file.string(), code), nullptr);
    EXPECT_EQ(code, riffAccessDenied);
}

// readAt(6, 8) on 8 bytes returns 2, clipped at the size taken at open; reads at or past that size
// return 0, not -1. After the file shrinks to 3 bytes, readAt(2, 6) returns 1, because the bytes
// on disk run out first.
TEST(FileByteSource, ReadsAreBoundedByTheSizeAtOpenAndSurviveShrinking) {
    const TempFile file("bytes.bin", {1, 2, 3, 4, 5, 6, 7, 8});
    std::int32_t code = 0;
    auto source = FileByteSource::open(file.string(), code);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->size(), 8u);

    std::array<std::uint8_t, 8> out{};
    EXPECT_EQ(source->readAt(6, out.data(), 8), 2);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(source->readAt(8, out.data(), 8), 0);
    EXPECT_EQ(source->readAt(1000, out.data(), 8), 0);

    file.rewrite({9, 9, 9});  // the file shrinks under the open source
    out.fill(0);
    EXPECT_EQ(source->readAt(2, out.data(), 6), 1);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 0);

    // Once closed, reads give -1 and a second close gives riffCannotClose.
    EXPECT_EQ(source->close(), riffOk);
    EXPECT_EQ(source->readAt(0, out.data(), 1), -1);
    EXPECT_EQ(source->close(), riffCannotClose);
}

}  // namespace
}  // namespace tonelark
