/*
 * Checks displayName, which turns raw name bytes into shown text. Well-formed UTF-8 is shown as it
 * is, and every other byte is shown as \xHH in upper-case hex. It also checks sortedForDisplay,
 * which orders names by their shown text in natural order while keeping each name's original bytes
 * for use.
 */
#include "browse/DisplayName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonelark {
namespace {

TEST(DisplayName, ShowsValidTextAsItIsAndEveryOtherByteVisibly) {
    // clang-format off
    struct Case {
        const char* name;
        std::string bytes;
        QString shown;
    };
    // Overlong forms, encoded surrogates and code points beyond U+10FFFF are escaped byte by byte.
    // A truncated sequence escapes each leftover byte. A newline and the C1 control U+0085 are
    // escaped even though they are valid UTF-8.
    const Case cases[] = {
        {.name = "plain ASCII", .bytes = "song.wav", .shown = "song.wav"},
        {.name = "valid UTF-8", .bytes = "caf\xc3\xa9.wav", .shown = QString::fromUtf8("caf\xc3\xa9.wav")},
        {.name = "CJK", .bytes = "\xe9\x9f\xb3\xe6\xa5\xbd.wav", .shown = QString::fromUtf8("\xe9\x9f\xb3\xe6\xa5\xbd.wav")},
        {.name = "four-byte character", .bytes = "\xf0\x9f\x8e\xb5", .shown = QString::fromUtf8("\xf0\x9f\x8e\xb5")},
        {.name = "Latin-1 byte", .bytes = "caf\xe9.wav", .shown = "caf\\xE9.wav"},
        {.name = "stray continuation byte", .bytes = "a\x80z", .shown = "a\\x80z"},
        {.name = "truncated sequence at the end", .bytes = "ab\xe9\x9f", .shown = "ab\\xE9\\x9F"},
        {.name = "overlong slash", .bytes = "\xc0\xaf", .shown = "\\xC0\\xAF"},
        {.name = "encoded surrogate", .bytes = "\xed\xa0\x80", .shown = "\\xED\\xA0\\x80"},
        {.name = "beyond U+10FFFF", .bytes = "\xf4\x90\x80\x80", .shown = "\\xF4\\x90\\x80\\x80"},
        {.name = "newline", .bytes = "two\nlines.wav", .shown = "two\\x0Alines.wav"},
        {.name = "C1 control as UTF-8", .bytes = "x\xc2\x85y", .shown = "x\\xC2\\x85y"},
        {.name = "leading dash", .bytes = "-rf.wav", .shown = "-rf.wav"},
        {.name = "empty", .bytes = "", .shown = ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayName(c.bytes), c.shown);
    }
}

TEST(DisplayName, SortsByShownTextInNaturalOrderAndKeepsTheBytes) {
    const std::vector<std::string> names = {"b.wav", "caf\xe9.wav", "A.wav", "caf\xe8.wav",
                                            "a.wav", "b10.wav",     "b9.wav"};
    std::vector<std::string> order;
    for (const ShownName& name : sortedForDisplay(names)) {
        EXPECT_EQ(name.text, displayName(name.bytes));
        order.push_back(name.bytes);
    }
    // Natural order puts b9 before b10, and "a.wav" before "A.wav". The two Latin-1 names sort by
    // their escaped text, so "caf\xE8" comes before "caf\xE9".
    EXPECT_EQ(order, (std::vector<std::string>{"a.wav", "A.wav", "b.wav", "b9.wav", "b10.wav",
                                               "caf\xe8.wav", "caf\xe9.wav"}));
}

}  // namespace
}  // namespace tonelark
