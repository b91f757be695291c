/*
 * Checks PathArgument, which classifies a command-line path as a dropped path would be: a folder,
 * a WAV file or nothing, with the absolute path to open and, on refusal, a problem text. Each case
 * uses a fresh RefusingFolderReader that refuses the locked folder and counts listings.
 */
#include "app/start/PathArgument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "browse/ListedFileRule.h"
#include "support/RefusingFolderReader.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;
using Kind = WindowDropTarget::Kind;

const ListedFileRule kWavFiles;

TEST(PathArgument, TakesWhatADropTakesAndSaysWhyNot) {
    TempFolder tmp;
    const std::string root = tmp.string();
    // A lone \xe9 byte is not valid UTF-8, so this name checks that the path's bytes are taken as
    // they are.
    const std::string latin1 = root + "/caf\xe9";
    fs::create_directories(root + "/music");
    fs::create_directories(root + "/locked");
    fs::create_directories(latin1);
    // Each file holds one byte, so only the name and kind of entry, not the content, decide.
    for (const std::string& file :
         {root + "/music/a.wav", root + "/music/LOUD.WAV", root + "/music/notes.txt",
          root + "/locked/b.wav", latin1 + "/\xe9t\xe9.wav"})
        std::ofstream(file) << "x";
    // A folder whose name ends in .wav must still count as a folder.
    fs::create_directories(root + "/music/folder.wav");
    // A relative path is taken from the current folder.
    const std::string relative = fs::relative(root + "/music/a.wav", fs::current_path()).string();
    ASSERT_FALSE(fs::path(relative).is_absolute());

    // clang-format off
    struct Case {
        const char* name;
        std::string argument;
        Kind want;
        std::string wantPath;  // the absolute path opened
        std::string problemHas;  // a part of the refusal; empty when taken
    };
    const Case cases[] = {
        {"a folder", root + "/music", Kind::folder, root + "/music", ""},
        {"a WAV file", root + "/music/a.wav", Kind::waveFile, root + "/music/a.wav", ""},
        {"upper-case extension", root + "/music/LOUD.WAV", Kind::waveFile, root + "/music/LOUD.WAV", ""},
        {"a folder named .wav", root + "/music/folder.wav", Kind::folder, root + "/music/folder.wav", ""},
        {"a relative path", relative, Kind::waveFile, fs::absolute(relative).string(), ""},
        {"a Latin-1 folder", latin1, Kind::folder, latin1, ""},
        {"a Latin-1 file", latin1 + "/\xe9t\xe9.wav", Kind::waveFile, latin1 + "/\xe9t\xe9.wav", ""},
        {"missing", root + "/gone.wav", Kind::nothing, "", "No such file or directory"},
        {"not a WAV file", root + "/music/notes.txt", Kind::nothing, "", "neither a folder nor a WAV file"},
        {"inside a file", root + "/music/notes.txt/x.wav", Kind::nothing, "", "Not a directory"},
        {"a folder that cannot be listed", root + "/locked", Kind::nothing, "", "cannot be listed"},
        {"a file whose folder cannot be listed", root + "/locked/b.wav", Kind::nothing, "", "cannot be listed"},
        {"empty", "", Kind::nothing, "", "empty path"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingFolderReader reader;
        // Only this folder refuses listing; the refusal must reach both the folder itself and a
        // file inside it.
        reader.refused = {root + "/locked"};
        const PathArgument path(c.argument, kWavFiles, reader);
        EXPECT_EQ(path.dropped().kind, c.want);
        EXPECT_EQ(path.dropped().path.toStdString(), c.wantPath);
        if (c.problemHas.empty()) {
            EXPECT_EQ(path.problem(), "");
        } else {
            EXPECT_NE(path.problem().find(c.problemHas), std::string::npos) << path.problem();
            // The line names the path as it was given.
            EXPECT_EQ(path.problem().rfind(c.argument, 0), 0u) << path.problem();
        }
        EXPECT_EQ(reader.listings, 0);  // asking costs no listing
    }
}

}  // namespace
}  // namespace tonelark
