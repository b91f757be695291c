/*
 * Checks AddBackslash, which appends the given separator only when the path does not already end
 * with that same separator. The other slash counts as an ordinary character, and an empty path
 * becomes the separator alone. Passing the separator lets both styles be tested on any platform,
 * and the default uses kPathSeparator.
 */
#include "browse/AddBackslash.h"

#include <gtest/gtest.h>

#include <string>

namespace tonelark {
namespace {

struct AddBackslashCase {
    const char* name;
    char separator;
    std::string path;
    std::string expected;
};

// Example: "C:\\Sounds/" with '\\' ends in '/', which is not the chosen separator, so "\\" is
// appended. Two trailing separators are kept as they are and are not collapsed.
const AddBackslashCase kCases[] = {
    {"backslash root", '\\', "C:\\", "C:\\"},
    {"backslash sub-folder", '\\', "C:\\Sounds", "C:\\Sounds\\"},
    {"backslash two trailing kept", '\\', "C:\\Sounds\\\\", "C:\\Sounds\\\\"},
    {"backslash after forward slash", '\\', "C:\\Sounds/", "C:\\Sounds/\\"},
    {"backslash empty", '\\', "", "\\"},
    {"slash root", '/', "/", "/"},
    {"slash sub-folder", '/', "/home/u/Sounds", "/home/u/Sounds/"},
    {"slash two trailing kept", '/', "/home/u//", "/home/u//"},
    {"slash after backslash", '/', "/home/u\\", "/home/u\\/"},
    {"slash empty", '/', "", "/"},
};

TEST(AddBackslash, AppendsOnlyAMissingSeparator) {
    for (const AddBackslashCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddBackslash(c.path, c.separator), c.expected);
    }
}

// Appending a file name to the result gives exactly one separator, whether the folder is a root or
// a sub-folder.
TEST(AddBackslash, ComposesAFullPathWithOneSeparator) {
    struct Compose {
        const char* name;
        char separator;
        std::string folder;
        std::string expected;
    };
    const Compose cases[] = {
        {"drive root", '\\', "C:\\", "C:\\a.wav"},
        {"drive sub-folder", '\\', "C:\\Sounds", "C:\\Sounds\\a.wav"},
        {"root", '/', "/", "/a.wav"},
        {"sub-folder", '/', "/home/u/Sounds", "/home/u/Sounds/a.wav"},
    };
    for (const Compose& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddBackslash(c.folder, c.separator) + "a.wav", c.expected);
    }
}

TEST(AddBackslash, DefaultsToThePlatformSeparator) {
    EXPECT_EQ(AddBackslash(std::string("x")), std::string("x") + kPathSeparator);
}

}  // namespace
}  // namespace tonelark
