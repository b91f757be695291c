/*
 * Tests StartFolder, which picks the folder to open from a saved path, falling back to the
 * program's folder, then home, then the root. Each case works on a small tree in a temporary
 * folder and lists in `refused` the folders its reader is to treat as unlistable. The result must
 * be the saved folder as written when it is usable, else the nearest usable folder above it, else
 * the fallbacks in that order. The reader's listing count must stay at zero.
 */
#include "app/StartFolder.h"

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
    std::filesystem::create_directories(root + "/music/loops/locked/inner");
    std::filesystem::create_directories(root + "/program");
    std::filesystem::create_directories(root + "/home");
    const std::string program = root + "/program";
    const std::string home = root + "/home";
    // A real file, not a folder, for the case where the saved path names a file.
    std::ofstream(root + "/music/loops/x.wav") << "not a folder";

    // clang-format off
    struct Case {
        const char* name;
        std::string saved;
        std::set<std::string> refused;
        std::string want;
    };
    // Example: "/music/a/b/c" drops c, b and a, none of which exist, and stops at /music.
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
            for (std::filesystem::path up = std::filesystem::path(root).parent_path();
                 up != up.root_path(); up = up.parent_path())
                reader.refused.insert(up.string());
        }
        EXPECT_EQ(StartFolder(c.saved, program, home, reader), c.want);
        EXPECT_EQ(reader.listings, 0);  // asking costs no listing
    }
}

}  // namespace
}  // namespace tonelark
