/*
 * Checks the path helpers on plain strings: which listed mount folder holds a path, the normal
 * absolute form of a folder, the chain of folders from the root down, a folder's last name and a
 * drive's root. Only the relative-path case reads the disk, through the process's current folder.
 * Table cases run under SCOPED_TRACE, so a failure names its case.
 */
#include "browse/FolderPath.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tonelark {
namespace {

TEST(DriveOfPath, PicksTheLongestWholeNamePrefix) {
    const std::vector<std::string> drives = {"/", "/home", "/mnt/a", "/media/u/My Disk"};
    struct Case {
        const char* name;
        std::string path;
        std::string drive;
    };
    // A drive matches only on whole names, so /mnt/ab and /homework fall back to "/". The path is
    // normalised before matching, so /mnt/a/../b lands outside /mnt/a. A relative or empty path
    // matches no drive.
    const Case cases[] = {
        {"root itself", "/", "/"},
        {"folder on the root", "/usr/share", "/"},
        {"mount folder itself", "/mnt/a", "/mnt/a"},
        {"mount folder with separator", "/mnt/a/", "/mnt/a"},
        {"inside a mount", "/mnt/a/x/y.wav", "/mnt/a"},
        {"longer name is not inside", "/mnt/ab/x", "/"},
        {"prefix of a name is not inside", "/homework", "/"},
        {"name with a space", "/media/u/My Disk/w", "/media/u/My Disk"},
        {"dot-dot leaves the mount", "/mnt/a/../b", "/"},
        {"relative path has no drive", "mnt/a", ""},
        {"empty path has no drive", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveOfPath(c.path, drives), c.drive);
    }
}

TEST(DriveOfPath, IsEmptyWhenNoListedDriveHoldsThePath) {
    EXPECT_EQ(DriveOfPath("/usr/x", {"/home", "/mnt/a"}), "");
    EXPECT_EQ(DriveOfPath("/usr/x", {}), "");
    // A listed drive that ends in a separator still holds the path, and it is returned as listed,
    // not in normal form.
    EXPECT_EQ(DriveOfPath("/mnt/a/x", {"/mnt/a/"}), "/mnt/a/");
}

TEST(NormalFolderPath, GivesAbsoluteFoldersWithoutTrailingSeparator) {
    struct Case {
        const char* name;
        std::string path;
        std::string normal;
    };
    // Repeated separators and dot segments collapse, /.. stays at the root, and an empty path
    // stays empty.
    const Case cases[] = {
        {"root", "/", "/"},
        {"plain", "/tmp/x", "/tmp/x"},
        {"trailing separator", "/tmp/x/", "/tmp/x"},
        {"repeated separators", "/tmp//x///", "/tmp/x"},
        {"dots", "/tmp/./a/../x", "/tmp/x"},
        {"up from the root", "/..", "/"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalFolderPath(c.path), c.normal);
    }
    // A relative path is made absolute against the process's current folder.
    const std::string relative = NormalFolderPath("sub/");
    EXPECT_EQ(relative, (std::filesystem::current_path() / "sub").string());
}

TEST(FolderChain, ListsEveryFolderFromTheRootDown) {
    EXPECT_EQ(FolderChain("/"), std::vector<std::string>{"/"});
    EXPECT_EQ(FolderChain("/a"), (std::vector<std::string>{"/", "/a"}));
    // A space stays inside one name, so "b c" is a single step in the chain.
    EXPECT_EQ(FolderChain("/a/b c/d"), (std::vector<std::string>{"/", "/a", "/a/b c", "/a/b c/d"}));
}

TEST(FolderName, IsTheLastNameOrTheRoot) {
    EXPECT_EQ(FolderName("/"), "/");
    EXPECT_EQ(FolderName("/a/b c"), "b c");
    // A trailing separator is ignored when taking the last name.
    EXPECT_EQ(FolderName("/a/b/"), "b");
}

TEST(DriveRoot, IsTheMountFolderInNormalForm) {
    EXPECT_EQ(DriveRoot("/"), "/");
    EXPECT_EQ(DriveRoot("/mnt/a/"), "/mnt/a");
}

}  // namespace
}  // namespace tonelark
