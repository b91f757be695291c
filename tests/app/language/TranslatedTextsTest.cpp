/*
 * Checks TranslatedTexts, which gives the English facts lines, loader messages and level texts in
 * the language a Translations object has chosen. Each test builds a Translations from one LANG
 * value and keeps it alive while it calls the static functions. The non-English tests pass a
 * default QLocale(), so their numbers follow the locale in force while that object lives. English
 * passes every text through unchanged; German, French and Japanese translate each part, and the
 * territory decides the decimal mark.
 */
#include "app/language/TranslatedTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language/LanguageChoice.h"
#include "app/language/Translations.h"

namespace tonelark {
namespace {

// One English text and what the chosen language must show for it.
struct Case {
    std::string english;
    QString shown;
};

// Builds the language choice as if only LANG were set, against the catalogs the program has; every
// other variable reads as unset.
LanguageChoice choiceOfLocale(const std::string& locale) {
    return LanguageChoice::fromEnvironment(
        [&locale](const char* name) -> const char* {
            return std::string(name) == "LANG" ? locale.c_str() : nullptr;
        },
        Translations::catalogs());
}

// Facts lines as the Qt-free readers write them, every part of them at least once.
const std::string kWave = "44100 Hz, 16-bit, stereo, 0:01.500, 172.3 KiB";
const std::string kFloat = "96000 Hz, 32-bit float, 6 channels, length unknown, 1 byte";
const std::string kDecoded = "FLAC, 24-bit, 48000 Hz, mono, 12:00.250, 1.5 GiB";
const std::string kCoded = "Ogg Vorbis, 22050 Hz, stereo, 0:00.001, 900 bytes";
// The format code stays as written in every language, as the German case below shows.
const std::string kFormat = "8000 Hz, format 0x0031, mono, 0:02.000, 2.0 MiB";
const std::string kAlac = "CAF, ALAC 20-bit, 44100 Hz, stereo, 0:03.000, 10.0 KiB";

TEST(TranslatedTextsTest, EnglishPassesEveryTextThroughUntouched) {
    // English installs nothing, yet the object is kept for the whole test so the English choice
    // stays in force.
    const Translations none(choiceOfLocale("en_US.UTF-8"));
    const std::string lines[] = {
        kWave,   kFloat, kDecoded,         kCoded,
        kFormat, kAlac,  "not a WAV file", "File contains data in an unknown format."};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The C locale and both English territories keep the decimal point, so each line comes
        // back byte for byte.
        for (const char* name : {"C", "en_US", "en_GB"})
            EXPECT_EQ(TranslatedTexts::factsLine(line, QLocale(name)),
                      QString::fromStdString(line));
    }
    // Loader messages in English, including one with a reason after the colon, also pass through
    // unchanged.
    for (const std::string& message :
         {std::string("Not a wave file"), std::string("Error opening input file, rc = 2"),
          std::string("Couldn't read sound file: the sound is too long to load")})
        EXPECT_EQ(TranslatedTexts::loaderMessage(message), QString::fromStdString(message));
    // Level 0 reads off, 21 reads 0 dB, and 19, two steps below, reads -6 dB.
    EXPECT_EQ(TranslatedTexts::levelText(0, QLocale::c()), "off");
    EXPECT_EQ(TranslatedTexts::levelText(21, QLocale::c()), "0 dB");
    EXPECT_EQ(TranslatedTexts::levelText(19, QLocale::c()), "-6 dB");
}

TEST(TranslatedTextsTest, GermanTranslatesEachPartAndWritesItsDecimalComma) {
    const Translations german(choiceOfLocale("de_DE.UTF-8"));
    // German drops the hyphen in 16 Bit, writes a decimal comma in both length and size, and picks
    // Byte or Bytes by count: 1 Byte but 900 Bytes.
    const Case facts[] = {
        {kWave, "44100 Hz, 16 Bit, Stereo, 0:01,500, 172,3 KiB"},
        {kFloat, "96000 Hz, 32 Bit Gleitkomma, 6 Kanäle, Länge unbekannt, 1 Byte"},
        {kDecoded, "FLAC, 24 Bit, 48000 Hz, Mono, 12:00,250, 1,5 GiB"},
        {kCoded, "Ogg Vorbis, 22050 Hz, Stereo, 0:00,001, 900 Bytes"},
        {kFormat, "8000 Hz, Format 0x0031, Mono, 0:02,000, 2,0 MiB"},
        {kAlac, "CAF, ALAC 20 Bit, 44100 Hz, Stereo, 0:03,000, 10,0 KiB"},
        {"no data chunk", "kein Daten-Chunk"},
        // A reason of libsndfile's own is shown as it came.
        {"File contains data in an unknown format.", "File contains data in an unknown format."},
    };
    for (const Case& c : facts) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(TranslatedTexts::factsLine(c.english, QLocale()), c.shown);
    }
    // Only the program's own part of a message is translated: in the last case the reason after
    // the colon stays in English.
    const Case messages[] = {
        {"Not a wave file", "Keine WAV-Datei"},
        {"Error opening input file, rc = 2", "Fehler beim Öffnen der Eingabedatei, rc = 2"},
        {"Couldn't read sound file: the sound is too long to load",
         "Audiodatei konnte nicht gelesen werden: der Klang ist zu lang, um geladen zu werden"},
        {"Couldn't read sound file: Unsupported encoding.",
         "Audiodatei konnte nicht gelesen werden: Unsupported encoding."},
    };
    for (const Case& c : messages) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(TranslatedTexts::loaderMessage(c.english), c.shown);
    }
    EXPECT_EQ(TranslatedTexts::levelText(0, QLocale()), "aus");
    // The level's number keeps the same form in German, a plain hyphen before 6.
    EXPECT_EQ(TranslatedTexts::levelText(19, QLocale()), "-6 dB");
}

TEST(TranslatedTextsTest, NumbersFollowTheTerritoryAndJapaneseJoinsWithItsComma) {
    {
        // Swiss German writes a decimal point.
        const Translations swiss(choiceOfLocale("de_CH.UTF-8"));
        EXPECT_EQ(TranslatedTexts::factsLine(kWave, QLocale()),
                  "44100 Hz, 16 Bit, Stereo, 0:01.500, 172.3 KiB");
    }
    // The Swiss object was destroyed at the end of the block, so only the Japanese choice is in
    // force; Japanese joins the parts with its own comma and keeps the decimal point.
    const Translations japanese(choiceOfLocale("ja_JP.UTF-8"));
    EXPECT_EQ(TranslatedTexts::factsLine(kWave, QLocale()),
              QString::fromUtf8("44100 Hz、16 ビット、ステレオ、0:01.500、172.3 KiB"));
}

// French writes bits in the plural, stéréo, a decimal comma, and its own size unit joined by a
// no-break space.
TEST(TranslatedTextsTest, FrenchWritesItsOwnUnits) {
    const Translations french(choiceOfLocale("fr_FR.UTF-8"));
    EXPECT_EQ(TranslatedTexts::factsLine(kWave, QLocale()),
              QString::fromUtf8("44100 Hz, 16 bits, stéréo, 0:01,500, 172,3\u00a0Kio"));
}

}  // namespace
}  // namespace tonelark
