#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tonelark {

// Which of the program's translations the user's environment asks for, read as gettext
// reads it: the locale of messages is LC_ALL, else LC_MESSAGES, else LANG (the first one
// set and not empty); when that is C or POSIX (or nothing is set) the texts stay English.
// Otherwise LANGUAGE, a colon-separated list of preferences, comes first, then that locale.
// Each name ("pt_BR.UTF-8@euro") is tried whole without codeset and modifier ("pt_BR"),
// then as its language alone ("pt"). English ("en", "en_GB") is a translation that is
// always there: it ends the search with today's texts.
class LanguageChoice {
  public:
    using Environment = std::function<const char*(const char* name)>;

    // `catalogs` are the names the program has translations for ("de", "pt_BR").
    static LanguageChoice fromEnvironment(const Environment& environment,
                                          const std::vector<std::string>& catalogs);

    // True when the texts stay as written: no translation to load.
    bool english() const { return catalog_.empty(); }
    // The translation to load ("pt_BR"); empty for English.
    const std::string& catalog() const { return catalog_; }
    // The locale the user named for it ("de_CH" for "de_CH.UTF-8"), which numbers follow;
    // a bare language from LANGUAGE takes the territory of the messages locale if it agrees.
    const std::string& locale() const { return locale_; }

  private:
    std::string catalog_;
    std::string locale_;
};

}  // namespace tonelark
