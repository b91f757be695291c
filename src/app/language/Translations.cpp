/*
 * Installs the chosen language's built-in catalog, then Qt's qtbase catalog if one is found, and
 * makes the chosen locale the default for numbers; the destructor undoes exactly what was
 * installed. The program's catalog gates the rest: if it does not load, neither Qt's catalog nor
 * the locale is touched.
 */
#include "app/language/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tonelark {

const std::vector<std::string>& Translations::catalogs() {
    static const std::vector<std::string> kCatalogs{"de", "es", "fr", "it", "ja", "pt_BR", "zh_CN"};
    return kCatalogs;
}

Translations::Translations(const LanguageChoice& choice) {
    if (choice.english()) return;
    const QString catalog = QString::fromStdString(choice.catalog());
    auto program = std::make_unique<QTranslator>();
    // For "de" this loads ":/i18n/tonelark_de". On failure nothing is installed, installed() is
    // false and the destructor does nothing.
    if (!program->load(QStringLiteral(":/i18n/tonelark_") + catalog)) return;
    QCoreApplication::installTranslator(program.get());
    program_ = std::move(program);
    // Qt's own texts where Debian has them; without them its buttons stay English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + catalog,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        qt_ = std::move(qt);
    }
    // previousLocale_ was default-constructed before this body ran, so it holds the earlier
    // default for the destructor to restore.
    QLocale::setDefault(QLocale(QString::fromStdString(choice.locale())));
}

// The locale is restored only when program_ exists, the one case in which the constructor changed
// it.
Translations::~Translations() {
    if (qt_) QCoreApplication::removeTranslator(qt_.get());
    if (program_) {
        QCoreApplication::removeTranslator(program_.get());
        QLocale::setDefault(previousLocale_);
    }
}

}  // namespace tonelark
