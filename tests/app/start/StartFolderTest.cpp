/*
 * Checks StartFolder and FirstFolder against a table of cases each, built in a temporary folder
 * tree. A RefusingFolderReader answers the folder questions: each case fills its `refused` set
 * with the paths that must count as unlistable, and its `listings` count is checked afterwards.
 * StartFolder is expected to walk from a saved path up to the nearest existing, listable folder,
 * then fall back to the program's folder, home and "/". FirstFolder is expected to pick the
 * program's folder only when one listing shows a visible .wav file there, and otherwise Music,
 * home, then "/".
 */
#include "app/start/StartFolder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/RefusingFolderReader.h"

namespace tonelark {
namespace {

TEST(StartFolder, OpensTheSavedFolderOrTheNearestListableOneAboveIt) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = tmp.path().toStdString();
    // The nested folders give the walk several levels to climb, and program and home are the
    // fallbacks that the later cases expect.
    std::filesystem::create_directories(root + "/music/loops/locked/inner");
    std::filesystem::create_directories(root + "/program");
    std::filesystem::create_directories(root + "/home");
    const std::string program = root + "/program";
    const std::string home = root + "/home";
    // A plain file inside loops, so a saved path naming a file can be seen to open its folder
    // rather than itself.
    std::ofstream(root + "/music/loops/x.wav") << "not a folder";

    // clang-format off
    struct Case {
        const char* name;
        std::string saved;
        // The paths the reader reports as unlistable, for this case only.
        std::set<std::string> refused;
        std::string want;
    };
    const Case cases[] = {
        {.name = "existing folder kept as written", .saved = root + "/music/loops", .refused = {}, .want = root + "/music/loops"},
        {.name = "trailing separator kept", .saved = root + "/music/", .refused = {}, .want = root + "/music/"},
        {.name = "missing leaf opens its parent", .saved = root + "/music/loops/gone", .refused = {}, .want = root + "/music/loops"},
        {.name = "several missing levels", .saved = root + "/music/a/b/c", .refused = {}, .want = root + "/music"},
        {.name = "a file opens its folder", .saved = root + "/music/loops/x.wav", .refused = {}, .want = root + "/music/loops"},
        {.name = "unlistable folder opens its parent", .saved = root + "/music/loops/locked", .refused = {root + "/music/loops/locked"}, .want = root + "/music/loops"},
        {.name = "inside an unlistable folder", .saved = root + "/music/loops/locked/inner", .refused = {root + "/music/loops/locked/inner", root + "/music/loops/locked"}, .want = root + "/music/loops"},
        {.name = "empty path", .saved = "", .refused = {}, .want = program},
        {.name = "relative path names no drive", .saved = "music/loops", .refused = {}, .want = program},
        {.name = "nothing above listable: the program's folder", .saved = root + "/music", .refused = {root + "/music", root, "/"}, .want = program},
        {.name = "program folder unlistable: home", .saved = "", .refused = {program}, .want = home},
        {.name = "neither: the root", .saved = "", .refused = {program, home}, .want = "/"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingFolderReader reader;
        reader.refused = c.refused;
        // The parent of the temporary folder must not rescue the walk where the case
        // refuses the temporary folder itself.
        if (c.refused.count(root) != 0) {
            // Refuses every ancestor of the temporary folder below the filesystem root. For a root
            // of /tmp/abc only /tmp is added, because the loop stops once `up` equals "/". The
            // case that expects the program's folder therefore names "/" itself in its refused
            // set.
            for (std::filesystem::path up = std::filesystem::path(root).parent_path();
                 up != up.root_path(); up = up.parent_path())
                reader.refused.insert(up.string());
        }
        // A usable saved folder comes back exactly as written, trailing separator included, so the
        // comparison is by string and not by path equivalence.
        EXPECT_EQ(StartFolder(c.saved, program, home, reader), c.want);
        EXPECT_EQ(reader.listings, 0);  // asking costs no listing
    }
}

TEST(FirstFolder, OpensTheProgramsFolderOnlyWhenItHoldsASound) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = tmp.path().toStdString();
    const std::string withSound = root + "/with-sound";
    const std::string upperCase = root + "/upper-case";
    const std::string hidden = root + "/hidden-sound";
    const std::string noSound = root + "/no-sound";
    const std::string music = root + "/Music";
    const std::string home = root + "/home";
    for (const std::string& folder : {withSound, upperCase, hidden, noSound, music, home})
        std::filesystem::create_directories(folder);
    // A directory whose name ends in .wav, which the cases expect to leave the folder without a
    // sound.
    std::filesystem::create_directories(noSound + "/folder.wav");  // a folder is no file
    std::ofstream(withSound + "/take.wav") << "x";
    std::ofstream(upperCase + "/TAKE.WAV") << "x";
    std::ofstream(hidden + "/.take.wav") << "x";  // the list leaves hidden files out
    std::ofstream(noSound + "/tonelark") << "x";
    // Neither an extensionless file nor one ending in .wav.txt counts as a sound, so noSound must
    // fall past the program's folder.
    std::ofstream(noSound + "/take.wav.txt") << "x";

    // clang-format off
    struct Case {
        const char* name;
        std::string program;
        std::string music;
        std::set<std::string> refused;
        std::string want;
    };
    const Case cases[] = {
        {.name = "program folder with a sound", .program = withSound, .music = music, .refused = {}, .want = withSound},
        {.name = "upper-case name counts", .program = upperCase, .music = music, .refused = {}, .want = upperCase},
        {.name = "hidden sound does not count", .program = hidden, .music = music, .refused = {}, .want = music},
        {.name = "no sound: the Music folder", .program = noSound, .music = music, .refused = {}, .want = music},
        {.name = "program folder unlistable", .program = withSound, .music = music, .refused = {withSound}, .want = music},
        {.name = "no Music folder: home", .program = noSound, .music = root + "/gone", .refused = {}, .want = home},
        {.name = "no Music folder known: home", .program = noSound, .music = "", .refused = {}, .want = home},
        {.name = "Music unlistable: home", .program = noSound, .music = music, .refused = {music}, .want = home},
        {.name = "nothing listable: the root", .program = noSound, .music = music, .refused = {music, home}, .want = "/"},
        {.name = "no program folder known", .program = "", .music = music, .refused = {}, .want = music},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingFolderReader reader;
        reader.refused = c.refused;
        // Cases with a missing, empty or refused Music path expect home, and refusing home as well
        // leaves "/".
        EXPECT_EQ(FirstFolder(c.program, c.music, home, reader), c.want);
        EXPECT_LE(reader.listings, 1);  // only the program's folder is listed
    }
}

}  // namespace
}  // namespace tonelark
