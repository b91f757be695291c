#include "browse/SystemVolumeSource.h"

#include <gtest/gtest.h>

#include "browse/FolderPath.h"

namespace tonelark {
namespace {

// The machine's own table: only what holds on every Linux system is checked.
TEST(SystemVolumeSource, ListsTheRootFirstAndNoSystemFolders) {
    const std::vector<std::string> drives = SystemVolumeSource().mountFolders();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), "/");
    for (const std::string& drive : drives) {
        SCOPED_TRACE(drive);
        EXPECT_EQ(drive.front(), '/');
        for (const char* system : {"/proc", "/sys", "/dev"}) EXPECT_FALSE(IsWithin(system, drive));
    }
}

}  // namespace
}  // namespace tonelark
