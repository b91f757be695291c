#include "StartFolder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace tonelark {
namespace {

TEST(StartFolder, OpensTheSavedFolderOrTheNearestOneAboveIt) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = tmp.path().toStdString();
    std::filesystem::create_directories(root + "/music/loops");
    const std::string program = root + "/program";
    std::ofstream(root + "/music/loops/x.wav") << "not a folder";

    struct Case {
        const char* name;
        std::string saved;
        std::string want;
    };
    const Case cases[] = {
        {"existing folder kept as written", root + "/music/loops", root + "/music/loops"},
        {"trailing separator kept", root + "/music/", root + "/music/"},
        {"missing leaf opens its parent", root + "/music/loops/gone", root + "/music/loops"},
        {"several missing levels", root + "/music/a/b/c", root + "/music"},
        {"a file opens its folder", root + "/music/loops/x.wav", root + "/music/loops"},
        {"empty path", "", program},
        {"relative path names no drive", "music/loops", program},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartFolder(c.saved, program), c.want);
    }
}

}  // namespace
}  // namespace tonelark
