/*
 * Checks that SoundFile::open accepts paths by their bytes at any length the system allows,
 * refuses non-files and malformed data, and gives back its descriptor. Each test works in a fresh
 * folder that SetUp creates with mkdtemp and TearDown removes with everything in it.
 */
#include "playback/SoundFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

class SoundFileOpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "soundfile-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place in pattern's buffer, so pattern then names the
        // created folder; a failed assertion here stops the test.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(base_); }

    std::string base_;
};

// libsndfile's own open refuses names of 1,024 bytes or more; the player's does not, and
// names reach the system as their bytes, whatever their encoding.
TEST_F(SoundFileOpenTest, OpensAnyPathTheSystemAllowsByItsBytes) {
    // Four mono 16-bit frames alternating in sign, which lets the reads below check both count and
    // order.
    const Bytes wave = WavFixture::pcm(1, 16, {{1000}, {-1000}, {2000}, {-2000}});
    // clang-format off
    struct Case {
        const char* name;
        // The lengths below subtract 6 for "/a.wav", so the whole path has the byte count the case
        // is named for.
        std::size_t folderLength;  // 0: the temporary folder itself
        std::string fileName;
    };
    const Case cases[] = {
        {.name = "short", .folderLength = 0, .fileName = "a.wav"},
        {.name = "Latin-1 name", .folderLength = 0, .fileName = "caf\xe9.wav"},
        {.name = "newline and dash", .folderLength = 0, .fileName = "-two\nlines.wav"},
        {.name = "1,023 bytes", .folderLength = 1023 - 6, .fileName = "a.wav"},
        {.name = "1,024 bytes", .folderLength = 1024 - 6, .fileName = "a.wav"},
        {.name = "1,100 bytes", .folderLength = 1100 - 6, .fileName = "a.wav"},
        {.name = "4,000 bytes", .folderLength = 4000 - 6, .fileName = "a.wav"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder =
            c.folderLength == 0 ? base_ : makeFolderOfLength(base_, c.folderLength);
        const std::string path = folder + "/" + c.fileName;
        WavFixture::writeFile(path, wave);
        std::unique_ptr<SoundFile> file = SoundFile::open(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->channels(), 1);
        std::vector<float> frames(8);
        // Asking for 8 frames from a 4-frame file must return 4, stopping at its end.
        EXPECT_EQ(file->read(frames.data(), 8), 4u);
        EXPECT_GT(frames[0], 0.0f);
        EXPECT_LT(frames[1], 0.0f);
        // After rewind the same four frames read again.
        ASSERT_TRUE(file->rewind());
        EXPECT_EQ(file->read(frames.data(), 8), 4u);
    }
}

TEST_F(SoundFileOpenTest, RefusesWhatIsNotARegularWaveFile) {
    const std::string fifo = base_ + "/pipe.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WavFixture::writeFile(base_ + "/text.wav", Bytes{'n', 'o', 't', ' ', 'w', 'a', 'v'});
    for (const std::string& path : {base_ + "/missing.wav", base_, fifo, base_ + "/text.wav",
                                    std::string(), std::string("a\0b", 3)}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SoundFile::open(path), nullptr);
    }
}

// Each open file holds one descriptor, given back when the file goes, also after a failed
// open: a player that leaked one per request would run out in a long session.
TEST_F(SoundFileOpenTest, GivesBackItsDescriptor) {
    WavFixture::writeFile(base_ + "/a.wav", WavFixture::pcm(1, 8, {{1}, {2}}));
    WavFixture::writeFile(base_ + "/bad.wav", Bytes{'R', 'I', 'F', 'F'});
    const auto openDescriptors = [] {
        // Counts the entries of /proc/self/fd. The iterator's own descriptor is counted in both
        // calls alike.
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openDescriptors();
    // Fifty rounds make a leak of one descriptor per open show as a difference of at least 50.
    // good is destroyed at the end of each round.
    for (int i = 0; i < 50; ++i) {
        auto good = SoundFile::open(base_ + "/a.wav");
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(SoundFile::open(base_ + "/bad.wav"), nullptr);
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace tonelark
