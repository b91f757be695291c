/*
 * Checks that a Translations object, built from an environment's language choice, puts the
 * program's and Qt's translations in place while it lives and takes them away when destroyed. Each
 * test builds the Translations first and only then the window or About box, so those show the
 * chosen language. Helpers read the menu captions in order, find a caption's access key, reach the
 * level slider in the menu bar's corner and list About box labels too narrow for their text. The
 * tests cover English and C choices, every catalog's menus, keys, Qt buttons and level tooltip,
 * the About box's fit, translated facts and messages, and the return to English.
 */
#include "app/language/Translations.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../WindowTestFiles.h"
#include "app/dialogs/frmAbout.h"
#include "app/language/LanguageChoice.h"
#include "app/language/TranslatedTexts.h"
#include "app/window/PreviewLevel.h"
#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "support/ModalAnswerer.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

// The menu bar's titles and every item of their menus, in order, separators left out.
QStringList menuTexts(const frmPlay& window) {
    // Each title of the menu bar is expected to carry a menu; its items follow the title in the
    // list.
    QStringList texts;
    for (const QAction* title : window.menuBar()->actions()) {
        texts << title->text();
        for (const QAction* item : title->menu()->actions())
            if (!item->isSeparator()) texts << item->text();
    }
    return texts;
}

// Twelve captions in menu order, each with one '&' access key: three titles, each followed by its
// items.
const QStringList kEnglishMenus{
    "&File",          "Find &Sounds...", "E&xit",     "&Options", "Default &Folder...",
    "Always on &Top", "Show &Graph",     "&AutoPlay", "&Loop",    "All &Sound Files",
    "&Help",          "&About"};

// Answers each variable from the map and nullptr for any it lacks, so a test states its whole
// environment.
LanguageChoice choiceFor(const std::map<std::string, std::string>& environment) {
    return LanguageChoice::fromEnvironment(
        [&environment](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        },
        Translations::catalogs());
}

// Sets only LANG: "de" becomes de.UTF-8.
LanguageChoice choiceOf(const std::string& catalog) {
    return choiceFor({{"LANG", catalog + ".UTF-8"}});
}

// The letter after the single '&' of a caption, lower case; 0 when there is none or more.
QChar mnemonicOf(const QString& caption) {
    // Literal ampersands, written &&, are removed first so they aren't taken for a key: "Rock &&
    // Roll" has no key and gives a null QChar, while "Find &Sounds..." gives s.
    const QString bare = QString(caption).replace(QStringLiteral("&&"), QString());
    if (bare.count(QLatin1Char('&')) != 1) return QChar();
    const qsizetype at = bare.indexOf(QLatin1Char('&'));
    // A trailing '&' has no letter after it and also gives a null QChar.
    return at + 1 < bare.size() ? bare.at(at + 1).toLower() : QChar();
}

QSlider* levelSlider(const frmPlay& window) {
    // Null when the corner widget is missing or isn't a slider.
    return qobject_cast<QSlider*>(window.menuBar()->cornerWidget(Qt::TopRightCorner));
}

// The About box's labels whose text is wider than the label: clipped on screen.
QStringList clippedLabels(const frmAbout& box) {
    QStringList clipped;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        // Measured with the label's own font, so a translation's longer words show up here.
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // A label counts as clipped if its text is wider than it, or if its right edge, x plus
        // width less one, reaches the box's width or beyond.
        if (needed > label->width() || label->geometry().right() >= box.width())
            clipped << QStringLiteral("%1 (%2 of %3 px): %4")
                           .arg(label->objectName())
                           .arg(needed)
                           .arg(label->width())
                           .arg(label->text());
    }
    return clipped;
}

TEST(TranslationsTest, EnglishAndTheCLocaleShowTodaysTextsAndLoadNothing) {
    // The LC_ALL case has a C setting overriding a German LANGUAGE; the last has a LANGUAGE list
    // led by English winning over a German LANG.
    const std::map<std::string, std::string> environments[] = {
        {},
        {{"LANG", "C"}},
        {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}},
        {{"LANG", "en_US.UTF-8"}},
        {{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}};
    for (const auto& environment : environments) {
        // std::map orders its keys, so the trace shows the value of the alphabetically first key:
        // "de" for the LC_ALL case, since LANGUAGE sorts before LC_ALL.
        SCOPED_TRACE(environment.empty() ? std::string("nothing set")
                                         : environment.begin()->second);
        const QLocale before;
        const Translations translations(choiceFor(environment));
        EXPECT_FALSE(translations.installed());
        // Installing nothing also leaves the default locale as it was.
        EXPECT_EQ(QLocale(), before);
        frmPlay window;
        EXPECT_EQ(menuTexts(window), kEnglishMenus);
        EXPECT_EQ(window.Label1->text(), "start pos");
        EXPECT_EQ(
            levelSlider(window)->toolTip(),
            QString::fromStdString("Level: " + PreviewLevel::textOf(levelSlider(window)->value())));
        // Qt's own Cancel button stays in English when nothing is installed.
        QMessageBox box(QMessageBox::Critical, "Error", "x",
                        QMessageBox::Retry | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancel");
    }
}

TEST(TranslationsTest, EveryLanguageTranslatesEveryMenuAndQtsOwnButtons) {
    // Captions a language spells as English does.
    const std::map<std::string, std::set<QString>> sameAsEnglish{{"fr", {"&Options"}},
                                                                 {"it", {"&File"}}};
    // Every catalog must install; only the captions listed for that language may equal the English
    // ones.
    for (const std::string& catalog : Translations::catalogs()) {
        SCOPED_TRACE(catalog);
        const Translations translations(choiceOf(catalog));
        ASSERT_TRUE(translations.installed());
        frmPlay window;
        const QStringList texts = menuTexts(window);
        // Same count as English, so the loop below can read kEnglishMenus by position.
        ASSERT_EQ(texts.size(), kEnglishMenus.size());
        const auto same = sameAsEnglish.find(catalog);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(kEnglishMenus[i].toStdString());
            const bool kept = same != sameAsEnglish.end() && same->second.count(kEnglishMenus[i]);
            if (!kept) {
                EXPECT_NE(texts[i], kEnglishMenus[i]);
            }
            // Every caption, shared with English or not, must keep exactly one access key.
            EXPECT_FALSE(mnemonicOf(texts[i]).isNull()) << texts[i].toStdString();
        }
        // Within the menu bar and within each menu, every access key is another letter.
        for (const QAction* title : window.menuBar()->actions()) {
            // Keys are compared per menu, so two different menus may use the same letter.
            std::set<QChar> keys;
            for (const QAction* item : title->menu()->actions()) {
                if (item->isSeparator()) continue;
                EXPECT_TRUE(keys.insert(mnemonicOf(item->text())).second)
                    << item->text().toStdString();
            }
        }
        // The titles' keys must also differ among themselves.
        std::set<QChar> titleKeys;
        for (const QAction* title : window.menuBar()->actions())
            EXPECT_TRUE(titleKeys.insert(mnemonicOf(title->text())).second);
        // Qt's own buttons, from the system's Qt translations.
        QMessageBox box(QMessageBox::Critical, "Error", "x",
                        QMessageBox::Retry | QMessageBox::Cancel);
        // These come from Qt's own translations, installed alongside the program's.
        EXPECT_NE(box.button(QMessageBox::Cancel)->text(), "Cancel");
        EXPECT_NE(box.button(QMessageBox::Retry)->text(), "Retry");
        // The level's tooltip in the language, with the language's number.
        levelSlider(window)->setValue(PreviewLevel::kUnity - 2);
        const QString tip = levelSlider(window)->toolTip();
        EXPECT_NE(tip, "Level: -6 dB");
        EXPECT_TRUE(tip.endsWith(TranslatedTexts::levelText(PreviewLevel::kUnity - 2, QLocale())))
            << tip.toStdString();
    }
}

TEST(TranslationsTest, TheAboutBoxFitsEveryTextInEveryLanguage) {
    // English comes first, measured the same way as every catalog.
    std::vector<std::string> catalogs{"en"};
    catalogs.insert(catalogs.end(), Translations::catalogs().begin(),
                    Translations::catalogs().end());
    for (const std::string& catalog : catalogs) {
        SCOPED_TRACE(catalog);
        const Translations translations(choiceOf(catalog));
        frmAbout box;
        // Form_Load fills the labels before they are measured.
        box.Form_Load();
        // Comparing the joined list with an empty string prints each clipped label's name, needed
        // width, width and text on failure.
        EXPECT_EQ(clippedLabels(box).join("\n").toStdString(), "");
    }
}

TEST(TranslationsTest, TheWindowShowsTheLoadersMessageAndTheFactsInTheLanguage) {
    TempFolder folder;
    const QString path = QString::fromStdString(folder.string());
    // A quarter of a second at 8000 Hz.
    writeFile(path + "/a.wav",
              WavFixture::pcm(2, 16, std::vector<std::vector<std::int32_t>>(2000, {100, -100})));
    // Ten bytes of text, so the loader refuses it as not a wave file.
    writeFile(path + "/bad.wav", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    // Built before the window so its captions and later messages come out in German.
    const Translations german(choiceOf("de"));
    frmPlay window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Setting the path lists the folder's files in File1.
    window.Dir1->setPath(folder.string());

    // The facts of a file, read off the window's thread, in German with a decimal comma.
    const QListWidgetItem* entry = window.File1->findItems("a.wav", Qt::MatchExactly).front();
    const QPoint at = window.File1->visualItemRect(entry).center();
    // A tooltip request at the centre of a.wav's row, sent to the viewport as a mouse hover would
    // send it.
    QHelpEvent help(QEvent::ToolTip, at, window.File1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(window.File1->viewport(), &help);
    // 2000 stereo 16-bit frames are 8000 sample bytes; with the header that is just under 8 KiB,
    // shown as 7,9, and 2000 frames at 8000 Hz last 0:00,250. Polled, since the facts arrive only
    // after the event returns.
    EXPECT_TRUE(QTest::qWaitFor([] {
        return QToolTip::isVisible() &&
               QToolTip::text() == "8000 Hz, 16 Bit, Stereo, 0:00,250, 7,9 KiB";
    })) << QToolTip::text().toStdString();
    QToolTip::hideText();

    // The loader's message box, with Qt's own button in German too.
    ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Ok)});
    // The answerer exists before the selection, so it presses OK on the box that loading bad.wav
    // raises.
    const QList<QListWidgetItem*> bad = window.File1->findItems("bad.wav", Qt::MatchExactly);
    window.File1->setCurrentItem(bad.front());
    // Waits up to ten seconds for that one box; its title is the program's name, untranslated.
    ASSERT_TRUE(QTest::qWaitFor([&answerer] { return answerer.count() == 1; }, 10000));
    EXPECT_EQ(answerer.seen().front().title, "Tonelark");
    EXPECT_EQ(answerer.seen().front().text, "Keine WAV-Datei");
}

TEST(TranslationsTest, RemovingTheTranslationsBringsEnglishBack) {
    // Kept to compare once the German object is gone.
    const QLocale before;
    {
        const Translations translations(choiceOf("de"));
        frmPlay window;
        EXPECT_EQ(menuTexts(window).first(), "&Datei");
        // The keys as the menu shows them, in Qt's own German.
        EXPECT_EQ(window.mnuFileClose->shortcut().toString(QKeySequence::NativeText), "Strg+X");
        // The default locale follows the choice while the object lives.
        EXPECT_EQ(QLocale().name(), "de_DE");
    }
    // Destroying the object restores the earlier locale, and a window made afterwards shows the
    // English captions again.
    EXPECT_EQ(QLocale(), before);
    frmPlay window;
    EXPECT_EQ(menuTexts(window), kEnglishMenus);
}

}  // namespace
}  // namespace tonelark
