/*
 * Checks that LanguageChoice::fromEnvironment picks a translation catalog and a locale from
 * environment variables as gettext does. Each case gives its own environment as a map, and
 * chooseIn turns that map into the lookup callback fromEnvironment takes, so results do not depend
 * on the process's own variables. The cases cover the precedence LANGUAGE, LC_ALL, LC_MESSAGES,
 * LANG, plus empty values, C and POSIX, English, and matching territories against a fixed catalog
 * list.
 */
#include "app/language/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tonelark {
namespace {

// Only pt_BR and zh_CN name a territory, so pt_PT and zh_TW must find no catalog while pt_BR and
// zh_CN do.
const std::vector<std::string> kCatalogs{"de", "es", "fr", "it", "ja", "pt_BR", "zh_CN"};

struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string catalog;  // empty: English
    // Expected locale with encoding and modifier dropped, e.g. "de_DE.UTF-8@euro" gives "de_DE";
    // empty whenever English is chosen.
    std::string locale;
};

LanguageChoice chooseIn(const std::map<std::string, std::string>& environment) {
    return LanguageChoice::fromEnvironment(
        [&environment](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        },
        kCatalogs);
}

TEST(LanguageChoiceTest, FollowsTheEnvironmentAsGettextDoes) {
    const Case cases[] = {
        {"nothing set", {}, "", ""},
        {"C", {{"LANG", "C"}}, "", ""},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "", ""},
        {"POSIX", {{"LC_ALL", "POSIX"}}, "", ""},
        {"English", {{"LANG", "en_US.UTF-8"}}, "", ""},
        {"British English", {{"LANG", "en_GB.UTF-8"}}, "", ""},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "de", "de_DE"},
        {"modifier dropped", {{"LANG", "de_DE.UTF-8@euro"}}, "de", "de_DE"},
        {"territory kept for numbers", {{"LANG", "de_CH.UTF-8"}}, "de", "de_CH"},
        {"language without territory", {{"LANG", "fr"}}, "fr", "fr"},
        {"territory chooses the catalog", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR", "pt_BR"},
        {"no catalog of that territory", {{"LANG", "pt_PT.UTF-8"}}, "", ""},
        {"Traditional Chinese is not Simplified", {{"LANG", "zh_TW.UTF-8"}}, "", ""},
        {"Simplified Chinese", {{"LANG", "zh_CN.UTF-8"}}, "zh_CN", "zh_CN"},
        {"no catalog at all", {{"LANG", "ru_RU.UTF-8"}}, "", ""},
        {"LC_MESSAGES over LANG",
         {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
         "fr",
         "fr_FR"},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         "ja",
         "ja_JP"},
        {"an empty LC_ALL counts as unset",
         {{"LC_ALL", ""}, {"LANG", "it_IT.UTF-8"}},
         "it",
         "it_IT"},
        {"LANGUAGE over the locale", {{"LANGUAGE", "es"}, {"LANG", "de_DE.UTF-8"}}, "es", "es"},
        {"LANGUAGE takes the territory of a locale of its language",
         {{"LANGUAGE", "es"}, {"LANG", "es_MX.UTF-8"}},
         "es",
         "es_MX"},
        {"LANGUAGE over LC_ALL", {{"LANGUAGE", "it"}, {"LC_ALL", "de_DE.UTF-8"}}, "it", "it"},
        {"LANGUAGE list: first that has a catalog",
         {{"LANGUAGE", "ru:pt_BR:de"}, {"LANG", "fr_FR.UTF-8"}},
         "pt_BR",
         "pt_BR"},
        {"LANGUAGE list: English ends the search",
         {{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}},
         "",
         ""},
        {"LANGUAGE with none known falls to the locale",
         {{"LANGUAGE", "ru:uk"}, {"LANG", "zh_CN.UTF-8"}},
         "zh_CN",
         "zh_CN"},
        {"LANGUAGE with empty entries",
         {{"LANGUAGE", "::fr::"}, {"LANG", "de_DE.UTF-8"}},
         "fr",
         "fr"},
        {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "de"}, {"LANG", "C"}}, "", ""},
        {"LANGUAGE ignored with no locale set", {{"LANGUAGE", "de"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LanguageChoice choice = chooseIn(c.environment);
        EXPECT_EQ(choice.catalog(), c.catalog);
        // English must be reported exactly when no catalog is chosen.
        EXPECT_EQ(choice.english(), c.catalog.empty());
        EXPECT_EQ(choice.locale(), c.locale);
    }
}

}  // namespace
}  // namespace tonelark
