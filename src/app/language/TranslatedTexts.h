#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <string>

namespace tonelark {

// The English texts that the Qt-free parts return (the loader's messages, the facts line,
// the level), in the user's language where the window shows them. Each known text, or
// part of one, goes through Qt's translation; a text not known here (a reason libsndfile
// or the system gives) is shown as it came. Numbers take the decimal point of `locale`,
// except in English and the C locale, where every text stays exactly as it came.
// Safe on any thread.
class TranslatedTexts {
    Q_DECLARE_TR_FUNCTIONS(TranslatedTexts)

  public:
    // A message the WAV or sound-file loader shows in its box.
    static QString loaderMessage(const std::string& english);
    // The facts tooltip's line: "44100 Hz, 16-bit, stereo, 0:01.500, 172.3 KiB", or a reason.
    static QString factsLine(const std::string& english, const QLocale& locale);
    // The level as its tooltip reads it: "-6 dB", "off".
    static QString levelText(int step, const QLocale& locale);
};

}  // namespace tonelark
