#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "app/language/LanguageChoice.h"

namespace tonelark {

// The translators of one language, installed for as long as this lives: the program's own
// texts (built into the program) and Qt's (Debian's qtbase_XX.qm, for the buttons of
// message boxes and dialogs); numbers follow the chosen locale meanwhile. English installs
// nothing and costs nothing.
class Translations {
  public:
    // The languages the program has texts for, as catalog names ("de", "pt_BR").
    static const std::vector<std::string>& catalogs();

    explicit Translations(const LanguageChoice& choice);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Whether the program's own texts of the chosen language are in use.
    bool installed() const { return program_ != nullptr; }

  private:
    std::unique_ptr<QTranslator> program_;
    std::unique_ptr<QTranslator> qt_;
    QLocale previousLocale_;
};

}  // namespace tonelark
