/*
 * Checks FindCommand::run, which answers --find and --favourites from the library folders setting,
 * with a cache folder and a data folder under the test's temporary folder. The fixture parses the
 * arguments, captures the output and error streams and returns them with the exit status; the
 * tests expect 0 when something is printed, 1 when nothing matches and 2 when no library folder is
 * set. The destructor clears the library folders setting so no test sees another's.
 */
#include "app/start/FindCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings/LibraryFoldersSetting.h"
#include "library/Favourites.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;

void writeWave(const std::string& path, const std::string& description = {}) {
    WavFixture::writeDescribedFile(fs::path(path), description);
}

// The command line's answers, from a library, index and favourites of the test's own.
class FindCommandTest : public ::testing::Test {
  protected:
    // temp_ is declared before library_, so it is built first and library_ can take its path.
    FindCommandTest() : library_(temp_.string() + "/Library") {}
    ~FindCommandTest() override { LibraryFoldersSetting::write({}); }

    struct Answer {
        // -1 until run fills it in.
        int status = -1;
        std::string out;
        std::string errors;
    };
    Answer run(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream errors;
        const int status =
            FindCommand::run(CommandLine::parse(arguments),
                             {temp_.string() + "/cache", temp_.string() + "/data"}, out, errors);
        return {status, out.str(), errors.str()};
    }
    // Full paths, each followed by end: lines({"Hat.wav"}) is the library path, then /Hat.wav and
    // a newline.
    std::string lines(const std::vector<std::string>& names, char end = '\n') const {
        std::string text;
        for (const std::string& name : names) text += library_ + "/" + name + end;
        return text;
    }

    TempFolder temp_;
    std::string library_;
};

TEST_F(FindCommandTest, PrintsWhatFindWouldListBestFirstAfterAScan) {
    writeWave(library_ + "/Kick 20.wav");
    writeWave(library_ + "/Kick 2.wav");
    // Its name doesn't match the word; only its description does.
    writeWave(library_ + "/Snare.wav", "kick layer");
    writeWave(library_ + "/Kicks/Thump.wav");
    writeWave(library_ + "/Hat.wav");
    LibraryFoldersSetting::write({library_});

    const Answer kick = run({"--find", "kick"});
    EXPECT_EQ(kick.status, 0) << kick.errors;
    // By name, then description, then folder; within each in natural order.
    EXPECT_EQ(kick.out, lines({"Kick 2.wav", "Kick 20.wav", "Snare.wav", "Kicks/Thump.wav"}));
    EXPECT_EQ(kick.errors, "");

    // What changed since is scanned first.
    writeWave(library_ + "/Kick 3.wav");
    fs::remove(library_ + "/Kick 20.wav");
    // Kick 3 is found and Kick 20 is gone, the upper-case word still matches, and -0 ends each
    // path with a NUL instead of a newline.
    EXPECT_EQ(run({"--find", "-0", "KICK"}).out,
              lines({"Kick 2.wav", "Kick 3.wav", "Snare.wav", "Kicks/Thump.wav"}, '\0'));

    const Answer none = run({"--find", "zzz"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

TEST_F(FindCommandTest, WithoutLibraryFoldersItSaysSoAndFails) {
    const Answer answer = run({"--find", "kick"});
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_NE(answer.errors.find("no library folders"), std::string::npos) << answer.errors;
}

TEST_F(FindCommandTest, PrintsTheFavouritesFoundByTheWords) {
    EXPECT_EQ(run({"--favourites"}).status, 1) << "no favourites file: none, and none made";
    EXPECT_FALSE(fs::exists(temp_.string() + "/data/favourites.sqlite"));

    writeWave(library_ + "/Snare.wav");
    writeWave(library_ + "/Kick.wav");
    {
        // Scoped so this store is destroyed before run opens the same data folder.
        Favourites favourites(temp_.string() + "/data");
        favourites.toggle(library_ + "/Snare.wav");
        favourites.toggle(library_ + "/Kick.wav");
    }
    const Answer all = run({"--favourites"});
    EXPECT_EQ(all.status, 0) << all.errors;
    // Printed Kick before Snare, though Snare was added first; the words then narrow the list.
    EXPECT_EQ(all.out, lines({"Kick.wav", "Snare.wav"}));
    EXPECT_EQ(run({"--favourites", "snare"}).out, lines({"Snare.wav"}));
    EXPECT_EQ(run({"--favourites", "zzz"}).status, 1);
}

}  // namespace
}  // namespace tonelark
