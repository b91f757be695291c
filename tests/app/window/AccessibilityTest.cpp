/*
 * Covers what the main window offers to assistive technology and keyboard users. It checks
 * SteppedStart's arithmetic, StripDescription's text and the accessible children MenuBarWithCorner
 * gives the menu bar. On a frmPlay built with stub services it checks the drive list's hidden
 * label, the waveform's name and description, the descriptions of the level and range bars, and
 * the focus keeper's name and place in the tab order.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/window/LevelControl.h"
#include "app/window/MenuBarWithCorner.h"
#include "app/window/SteppedStart.h"
#include "app/window/StripDescription.h"
#include "app/window/frmPlay.h"
#include "browse/DriveListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"

namespace tonelark {
namespace {

// The step is a tenth of end minus start, but at least one frame: 500 in 0..1000 forward gives
// 600, 2500 in 2000..3000 gives 2600, and 3 in 0..5 gives 4. A result reaching end gives nothing
// (900+100 = 1000), and going back clamps at start (50−100 gives 0, 100 before 2000 gives 2000).
TEST(SteppedStart, StepsATenthOfTheRangeAndStaysInsideIt) {
    struct Case {
        const char* name;
        std::int64_t heard, start, end;
        bool forward;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"on from the middle", 500, 0, 1000, true, 600},
        {"back from the middle", 500, 0, 1000, false, 400},
        {"back near the start stops at the start", 50, 0, 1000, false, 0},
        {"on to one before the end", 899, 0, 1000, true, 999},
        {"on to the end gives nothing", 900, 0, 1000, true, std::nullopt},
        {"a zoomed range steps a tenth of itself", 2500, 2000, 3000, true, 2600},
        {"back from before a zoomed range goes to its start", 100, 2000, 3000, false, 2000},
        {"a range under ten frames steps one", 3, 0, 5, true, 4},
        {"an empty range gives nothing", 0, 0, 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SteppedStart(c.heard, c.start, c.end, c.forward), c.expected);
    }
}

// Drawn holds path, channels, frames and rate: 22050 frames at 44100 read 0.5 seconds, and frame
// 110250 reads 2.5 seconds in. One channel reads mono, two read stereo, and more are counted.
TEST(StripDescription, TellsTheFileItsChannelsLengthAndThePointHeard) {
    using Drawn = StripDescription::Drawn;
    struct Case {
        std::optional<Drawn> drawn;
        std::optional<std::int64_t> heard;
        QString expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "No file shown"},
        {Drawn{"/s/kick.wav", 1, 22050, 44100}, std::nullopt, "kick.wav, mono, 0.5 seconds"},
        {Drawn{"/s/pad.wav", 2, 441000, 44100}, 110250,
         "pad.wav, stereo, 10.0 seconds, playing at 2.5 seconds"},
        {Drawn{"/s/room.wav", 6, 48000, 48000}, 0,
         "room.wav, 6 channels, 1.0 seconds, playing at 0.0 seconds"},
        {Drawn{"/s/caf\xE9.wav", 1, 8000, 8000}, std::nullopt, "caf\\xE9.wav, mono, 1.0 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(StripDescription::textOf(c.drawn, c.heard), c.expected);
    }
}

// Qt's menu bar lists its menus only; a widget in its corner must be found too, and must
// find its way back up to the bar.
TEST(MenuBarWithCorner, ListsTheCornerWidgetAfterTheMenus) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* slider = new QSlider(Qt::Horizontal);
    window.menuBar()->setCornerWidget(slider, Qt::TopRightCorner);
    // The corner slider becomes a third child after the two menus, and child(3), past the end,
    // gives null.
    MenuBarWithCorner::install(window.menuBar());

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.menuBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::MenuBar);
    ASSERT_EQ(bar->childCount(), 3);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "File");
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Help");
    QAccessibleInterface* corner = bar->child(2);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->object(), slider);
    EXPECT_EQ(bar->child(3), nullptr);
    EXPECT_EQ(bar->indexOfChild(corner), 2);
    EXPECT_EQ(bar->indexOfChild(bar->child(1)), 1);
    // Parents must lead back to the bar for both the corner and a menu entry, and the window's
    // index for the bar must match that of a fresh query on the menu bar.
    EXPECT_EQ(corner->parent(), bar);
    EXPECT_EQ(bar->child(0)->parent(), bar);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->indexOfChild(bar),
              QAccessible::queryAccessibleInterface(&window)->indexOfChild(
                  QAccessible::queryAccessibleInterface(window.menuBar())));
}

class MainWindowAccessibility : public ::testing::Test {
  protected:
    // The stub services offer one volume at the root, playback that reports success without
    // playing, a level setter that does nothing and a default SoundPosition.
    frmPlay::Services services() {
        frmPlay::Services given;
        given.volumes = std::make_shared<FixedVolumeSource>(std::vector<std::string>{"/"});
        given.playSound = [](const std::string&, std::uint32_t) { return true; };
        given.setLevel = [](float) {};
        given.soundPosition = [] { return SoundPosition{}; };
        return given;
    }
};

TEST_F(MainWindowAccessibility, TheDriveListIsLabelledByAHiddenLabel) {
    frmPlay window(services());
    QAccessibleInterface* drive = QAccessible::queryAccessibleInterface(window.Drive1);
    // The relation is exposed to assistive technology even though the label is hidden once the
    // window shows.
    const auto labels = drive->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), "Drive");
    const auto* label = qobject_cast<QLabel*>(labels.first().first->object());
    ASSERT_NE(label, nullptr);
    window.show();
    EXPECT_FALSE(label->isVisible()) << "the label is seen";
}

TEST_F(MainWindowAccessibility, TheStripIsAPictureNamedAndDescribed) {
    frmPlay window(services());
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(window.waveForm);
    EXPECT_EQ(strip->role(), QAccessible::Graphic);
    EXPECT_EQ(strip->text(QAccessible::Name), "Waveform");
    // The description is kept only while a screen reader listens.
    EXPECT_EQ(strip->text(QAccessible::Description), "");
    // setActive is reset to false afterwards, so other tests see the default again.
    QAccessible::setActive(true);
    EXPECT_EQ(strip->text(QAccessible::Description), "No file shown");
    QAccessible::setActive(false);
    EXPECT_EQ(strip->parent(), QAccessible::queryAccessibleInterface(window.centralWidget()));
}

TEST_F(MainWindowAccessibility, TheLevelAndTheRangeBarsReadTheirValues) {
    frmPlay window(services());
    LevelControl* level = window.levelControl();
    // Step 21 reads 0 dB, two lower() calls take it to −6 dB at 3 dB each, written with a Unicode
    // minus sign, and step 0 reads "off".
    level->setStep(21);
    EXPECT_EQ(level->slider()->accessibleDescription(), "0 dB");
    level->lower();
    level->lower();
    EXPECT_EQ(level->slider()->accessibleDescription(), QString::fromUtf8("\u22126 dB"));
    level->setStep(0);
    EXPECT_EQ(level->slider()->accessibleDescription(), "off");
    // Both bars hold thousandths of the file, and their descriptions read the values back as per
    // mille.
    window.HScroll2->setValue(1000);
    window.HScroll1->setValue(250);
    EXPECT_EQ(window.HScroll1->accessibleDescription(), "250 per mille of the file");
    EXPECT_EQ(window.HScroll2->accessibleDescription(), "1000 per mille of the file");
}

// Tab goes from the end bar to the first button that can be used, not to the keeper out
// of sight; the keeper still takes the focus after a click (the window's own tests).
TEST_F(MainWindowAccessibility, TheFocusKeeperReadsAsPlayerAndIsNoTabStop) {
    frmPlay window(services());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.cmdDummy)->text(QAccessible::Name),
              "Player");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Each Tab starts from the end bar, with the focus put there as if by Tab.
    window.HScroll2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.HScroll2, Qt::Key_Tab);
    // With no file, Play is disabled, so Tab skips it to Stop; once Play is enabled, Tab lands on
    // it. cmdDummy is never reached either time.
    EXPECT_EQ(QApplication::focusWidget(), window.cmdStop) << "Play is unavailable here";
    window.cmdPlay->setEnabled(true);
    window.HScroll2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.HScroll2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.cmdPlay);
}

}  // namespace
}  // namespace tonelark
