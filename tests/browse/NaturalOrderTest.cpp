#include "browse/NaturalOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/DisplayName.h"

namespace tonelark {
namespace {

std::vector<std::string> sortedBytes(const std::vector<std::string>& names, const QLocale& locale) {
    std::vector<ShownName> shown;
    for (const std::string& name : names) shown.push_back({name, displayName(name)});
    NaturalOrder(locale).sort(shown);
    std::vector<std::string> bytes;
    for (const ShownName& name : shown) bytes.push_back(name.bytes);
    return bytes;
}

TEST(NaturalOrder, SortsDigitsByValueLettersByLocaleAndTiesByBytes) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;  // in order; given to the sort reversed
    };
    const Case cases[] = {
        {"numbers by value", {"Hit 1.wav", "Hit 2.wav", "Hit 10.wav", "Hit 100.wav"}},
        {"takes", {"Take 9.wav", "Take 10.wav", "Take 11.wav"}},
        {"leading zeros", {"kick 2.wav", "kick 03.wav", "kick 10.wav"}},
        {"number first", {"2 snare.wav", "10 snare.wav", "snare.wav"}},
        {"case is a lesser difference", {"apple.wav", "Banana.wav", "cherry.wav"}},
        {"accents among their letters", {"Bass.wav", "B\xc3\xa4sse.wav", "Bird.wav", "Cello.wav"}},
        {"same text in case only", {"loop.wav", "Loop.wav", "LOOP.wav"}},
        {"names that are not UTF-8 keep a total order", {"caf\xe8.wav", "caf\xe9.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> reversed(c.expected.rbegin(), c.expected.rend());
        EXPECT_EQ(sortedBytes(reversed, QLocale(QLocale::English, QLocale::UnitedStates)),
                  c.expected);
        // The C locale, as on a machine with no locale set, sorts the same way.
        EXPECT_EQ(sortedBytes(reversed, QLocale::c()), c.expected);
    }
}

TEST(NaturalOrder, LettersFollowTheLocale) {
    // Swedish puts Ä after Z; German reads it as A ("Ängel" before "Apfel").
    const std::vector<std::string> names = {"\xc3\x84ngel.wav", "Zebra.wav", "Apfel.wav"};
    EXPECT_EQ(sortedBytes(names, QLocale(QLocale::German, QLocale::Germany)),
              (std::vector<std::string>{"\xc3\x84ngel.wav", "Apfel.wav", "Zebra.wav"}));
    EXPECT_EQ(sortedBytes(names, QLocale(QLocale::Swedish, QLocale::Sweden)),
              (std::vector<std::string>{"Apfel.wav", "Zebra.wav", "\xc3\x84ngel.wav"}));
}

TEST(NaturalOrder, NamesEqualToTheCollatorAreOrderedByTheirBytes) {
    // Text that differs only where the collator sees nothing: the bytes decide, both ways.
    const ShownName a{"a\x01", "x"};
    const ShownName b{"a\x02", "x"};
    const NaturalOrder order;
    EXPECT_TRUE(order.less(a, b));
    EXPECT_FALSE(order.less(b, a));
    EXPECT_FALSE(order.less(a, a));
}

}  // namespace
}  // namespace tonelark
