#include "app/language/LanguageChoice.h"

#include <algorithm>
#include <optional>

namespace tonelark {

namespace {

std::string valueOf(const LanguageChoice::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The locale messages are shown in, by the precedence of the C library.
std::string messagesLocale(const LanguageChoice::Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = valueOf(environment, name);
        if (!value.empty()) return value;
    }
    return {};
}

// "de_DE.UTF-8@euro" without its codeset and modifier: "de_DE".
std::string withoutCodeset(const std::string& name) {
    return name.substr(0, name.find_first_of(".@"));
}

bool isCLocale(const std::string& name) {
    const std::string bare = withoutCodeset(name);
    return bare.empty() || bare == "C" || bare == "POSIX";
}

std::vector<std::string> splitColons(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct Match {
    std::string catalog;  // empty: English
};

// The translation `name` selects, if any: itself whole, then its language alone.
std::optional<Match> matchOf(const std::string& name, const std::vector<std::string>& catalogs) {
    const std::string bare = withoutCodeset(name);
    const std::string language = bare.substr(0, bare.find('_'));
    if (language == "en") return Match{};
    for (const std::string& candidate : {bare, language}) {
        if (std::find(catalogs.begin(), catalogs.end(), candidate) != catalogs.end())
            return Match{candidate};
    }
    return std::nullopt;
}

// The locale numbers follow: the name that chose the translation, or the messages locale
// when that name is only its language ("de" from LANGUAGE with LANG=de_CH.UTF-8: de_CH).
std::string numbersLocale(const std::string& chosenBy, const std::string& messages) {
    const std::string bare = withoutCodeset(chosenBy);
    const std::string fuller = withoutCodeset(messages);
    if (bare.find('_') == std::string::npos && fuller.rfind(bare + "_", 0) == 0) return fuller;
    return bare;
}

}  // namespace

LanguageChoice LanguageChoice::fromEnvironment(const Environment& environment,
                                               const std::vector<std::string>& catalogs) {
    LanguageChoice choice;
    const std::string locale = messagesLocale(environment);
    if (isCLocale(locale)) return choice;
    std::vector<std::string> preferences = splitColons(valueOf(environment, "LANGUAGE"));
    preferences.push_back(locale);
    for (const std::string& name : preferences) {
        const std::optional<Match> match = matchOf(name, catalogs);
        if (!match) continue;
        choice.catalog_ = match->catalog;
        if (!choice.english()) choice.locale_ = numbersLocale(name, locale);
        return choice;
    }
    return choice;
}

}  // namespace tonelark
