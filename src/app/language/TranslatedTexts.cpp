/*
 * Turns the English texts of the Qt-free parts into the window's language. Whole known texts are
 * looked up by their English under the context "TranslatedTexts". The facts line is split at ", "
 * and each part is matched against a fixed set of patterns, then rebuilt from a translated
 * template with its numbers carried across. Decimals take the locale's point unless the locale is
 * C or English. The loader's messages have two known prefixes peeled off, and the rest is
 * translated. Text no catalog holds comes back unchanged, since QCoreApplication::translate
 * returns its source then.
 */
#include "app/language/TranslatedTexts.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/window/PreviewLevel.h"

namespace tonelark {

namespace {

// The texts translated whole, for lupdate to find; they are looked up by their English.
[[maybe_unused]] constexpr const char* kWholeTexts[] = {
    // The WAV loader's messages.
    QT_TRANSLATE_NOOP("TranslatedTexts", "Not a wave file"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "Couldn't get format chunk"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "Error reading format"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "Couldn't get data chunk"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "Data chunk too large"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "Not enough memory for the data chunk"),
    // The sound-file loader's reasons.
    QT_TRANSLATE_NOOP("TranslatedTexts", "the file names no channels or no sample rate"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "not enough memory for the sound"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "the sound is too long to load"),
    // Why a header could not be read, shown in the facts tooltip.
    QT_TRANSLATE_NOOP("TranslatedTexts", "not a WAV file"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "no format chunk"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "format chunk too short"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "no data chunk"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "cannot read the file"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "cannot open the file"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "file not found"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "folder not found"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "permission denied"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "not enough memory"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "too many open files"),
    // Words of the facts line.
    QT_TRANSLATE_NOOP("TranslatedTexts", "mono"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "stereo"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "length unknown"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "compressed"),
    QT_TRANSLATE_NOOP("TranslatedTexts", "Sound file"),
};

// The key is the UTF-8 bytes, as QT_TRANSLATE_NOOP records the literals above. With no translator
// or no entry the English returns as given, which factsLine uses to tell a known reason from a
// list of facts.
QString translated(const QString& english) {
    const QByteArray source = english.toUtf8();
    return QCoreApplication::translate("TranslatedTexts", source.constData());
}

// Only the language is compared, so "en_GB" and "en_US" both keep the text's own digits and point,
// and an English run shows exactly what the loaders wrote.
bool keepsEnglishNumbers(const QLocale& locale) {
    return locale.language() == QLocale::C || locale.language() == QLocale::English;
}

// "1.5" with the locale's decimal point.
QString localDecimal(const QString& number, const QLocale& locale) {
    // Every '.' is replaced, so callers pass only a number: "0:01.500" in a German locale becomes
    // "0:01,500".
    if (keepsEnglishNumbers(locale)) return number;
    QString local = number;
    return local.replace(QLatin1Char('.'), locale.decimalPoint());
}

// One part of the facts line, between its commas.
QString factsPart(const QString& part, const QLocale& locale) {
    // Static, so each pattern is built once and kept for every later call.
    static const QRegularExpression bits(QStringLiteral("^(.*?)(\\d+)-bit( float)?$"));
    static const QRegularExpression channels(QStringLiteral("^(\\d+) channels$"));
    static const QRegularExpression length(QStringLiteral("^\\d+:\\d\\d\\.\\d\\d\\d$"));
    static const QRegularExpression bytes(QStringLiteral("^(\\d+) (bytes?)$"));
    static const QRegularExpression size(QStringLiteral("^(\\d+\\.\\d) ([KMG]iB)$"));
    static const QRegularExpression format(QStringLiteral("^format (0x[0-9A-F]{4})$"));

    // The lazy prefix keeps any text before the digits: "16-bit" gives an empty prefix and "16",
    // "32-bit float" takes the float template, and the prefix is put back in front unchanged.
    if (const auto m = bits.match(part); m.hasMatch()) {
        const QString width = m.captured(3).isEmpty() ? TranslatedTexts::tr("%1-bit")
                                                      : TranslatedTexts::tr("%1-bit float");
        return m.captured(1) + width.arg(m.captured(2));
    }
    if (const auto m = channels.match(part); m.hasMatch())
        return TranslatedTexts::tr("%1 channels").arg(m.captured(1));
    // A length such as "0:01.500" has no words; only its decimal point changes.
    if (length.match(part).hasMatch()) return localDecimal(part, locale);
    if (const auto m = bytes.match(part); m.hasMatch()) {
        // The English word, not the count, picks singular or plural: "1 byte" takes the first
        // template, "12 bytes" the second, and the number passes through unchanged.
        const QString unit = m.captured(2) == QLatin1String("byte")
                                 ? TranslatedTexts::tr("%1 byte")
                                 : TranslatedTexts::tr("%1 bytes");
        return unit.arg(m.captured(1));
    }
    // "172.3 KiB" becomes "172,3 KiB" where the comma is the decimal point; the pattern admits
    // only K, M or G, so anything not KiB or MiB is GiB.
    if (const auto m = size.match(part); m.hasMatch()) {
        const QString unit = m.captured(2);
        const QString pattern = unit == QLatin1String("KiB")   ? TranslatedTexts::tr("%1 KiB")
                                : unit == QLatin1String("MiB") ? TranslatedTexts::tr("%1 MiB")
                                                               : TranslatedTexts::tr("%1 GiB");
        return pattern.arg(localDecimal(m.captured(1), locale));
    }
    // The hex code is kept as written; only the word around it is translated.
    if (const auto m = format.match(part); m.hasMatch())
        return TranslatedTexts::tr("format %1").arg(m.captured(1));
    // "FLAC", "44100 Hz", "MS ADPCM": the same in every language.
    return translated(part);
}

}  // namespace

// Two messages carry a variable tail: the rc value after the open prefix is kept as written, while
// the reason after the read prefix is looked up too, so both halves of "Couldn't read sound file:
// not enough memory for the sound" are translated.
QString TranslatedTexts::loaderMessage(const std::string& english) {
    const QString text = QString::fromStdString(english);
    static const QString openPrefix = QStringLiteral("Error opening input file, rc = ");
    static const QString readPrefix = QStringLiteral("Couldn't read sound file: ");
    if (text.startsWith(openPrefix))
        return tr("Error opening input file, rc = %1").arg(text.mid(openPrefix.size()));
    if (text.startsWith(readPrefix))
        return tr("Couldn't read sound file: %1").arg(translated(text.mid(readPrefix.size())));
    return translated(text);
}

QString TranslatedTexts::factsLine(const std::string& english, const QLocale& locale) {
    const QString line = QString::fromStdString(english);
    // A reason stands alone, and may hold a comma of its own.
    if (const QString whole = translated(line); whole != line) return whole;
    // Split on ", " exactly and joined with a translated separator, so a language may use its own:
    // "44100 Hz, 16-bit, stereo" gives three parts, "16-bit" going through the bit template and
    // "stereo" through its whole-text entry.
    QStringList parts = line.split(QStringLiteral(", "));
    for (QString& part : parts) part = factsPart(part, locale);
    return parts.join(tr(", "));
}

// Steps at or below kOff read "off". Steps above kUnity are clamped to it, so no level above that
// is printed. Outside English and C, the locale's own minus sign and digits are used.
QString TranslatedTexts::levelText(int step, const QLocale& locale) {
    if (step <= PreviewLevel::kOff) return tr("off");
    const int decibels = PreviewLevel::decibelsOf(std::min(step, PreviewLevel::kUnity));
    const QString number =
        keepsEnglishNumbers(locale) ? QString::number(decibels) : locale.toString(decibels);
    return tr("%1 dB").arg(number);
}

}  // namespace tonelark
