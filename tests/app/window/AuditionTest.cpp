// Auditioning in the main window, with the player stood in for: the playhead over the
// strip, a click in the strip that plays from there, the preview level and its keys,
// and Escape and Space.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../WindowTestFiles.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/window/LevelControl.h"
#include "app/window/Playhead.h"
#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "browse/DriveListBox.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

struct Request {
    std::string name;
    std::uint32_t flags;
    std::int64_t frame;  // -1 for a request of the whole file
    bool operator==(const Request&) const = default;
};

constexpr std::int64_t kFileFrames = 200;

class AuditionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = tmp_.string() + "/music";
        QDir().mkpath(QFile::decodeName(folder.c_str()));
        std::vector<std::vector<std::int32_t>> frames;
        for (int i = 0; i < kFileFrames; ++i) frames.push_back({(i % 20) * 1000 - 10000});
        for (const char* name : {"/a.wav", "/b.wav"})
            writeFile(QFile::decodeName((folder + name).c_str()), WavFixture::pcm(1, 16, frames));
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
        DefaultPathSetting::write(folder);
    }

    std::unique_ptr<frmPlay> start() {
        frmPlay::Services services;
        services.volumes = std::make_shared<FixedVolumeSource>(std::vector<std::string>{"/"});
        services.programFolder = folder;
        services.homeFolder = folder;
        services.endProgram = [] {};
        services.playSound = [this](const std::string& name, std::uint32_t flags) {
            requests.push_back({name, flags, -1});
            return true;
        };
        services.playSoundFrom = [this](const std::string& name, std::uint32_t flags,
                                        std::int64_t frame) {
            requests.push_back({name, flags, frame});
            return true;
        };
        services.soundPosition = [this] { return heard; };
        services.setLevel = [this](float gain) { gains.push_back(gain); };
        auto window = std::make_unique<frmPlay>(services);
        window->Form_Load();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    static void select(frmPlay& w, const char* name) { selectFile(w, QString::fromUtf8(name)); }

    // The strip as it shows on screen, the playhead included.
    static QImage strip(frmPlay& w) { return w.waveForm->grab().toImage(); }

    // The strip's pixels in the window itself, where a playhead step moves pixels rather
    // than paints them, unlike a fresh paint of the strip.
    static QImage stripInWindow(frmPlay& w) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage window = w.screen()->grabWindow(w.winId()).toImage();
        return window.copy(QRect(w.waveForm->mapTo(&w, QPoint(0, 0)), w.waveForm->size()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Columns of the strip's drawing area that are white from top to bottom.
    static std::vector<int> whiteColumns(frmPlay& w) { return whiteColumns(w, strip(w)); }
    static std::vector<int> whiteColumns(frmPlay& w, const QImage& image) {
        const QRect area = w.waveForm->contentsRect();
        std::vector<int> columns;
        for (int x = area.left(); x <= area.right(); ++x) {
            bool white = true;
            for (int y = area.top(); y <= area.bottom() && white; ++y)
                white = image.pixel(x, y) == qRgb(255, 255, 255);
            if (white) columns.push_back(x - area.left());
        }
        return columns;
    }

    // Lets the playhead look at the player a few times.
    static void letPlayheadMove() { QTest::qWait(80); }

    // The drawing-area column at `fraction` of the strip's outer width, as a widget point.
    static QPoint stripPoint(frmPlay& w, double fraction) {
        const QRect area = w.waveForm->contentsRect();
        const int x = static_cast<int>(std::floor(fraction * w.waveForm->width()));
        return {area.left() + x, area.center().y()};
    }

    TempFolder tmp_;
    std::string folder;
    std::vector<Request> requests;
    std::vector<float> gains;
    SoundPosition heard;
};

TEST_F(AuditionTest, ThePlayheadIsAWhiteLineAtTheFrameHeardOnlyWhilePlaying) {
    auto w = start();
    select(*w, "a.wav");
    ASSERT_TRUE(w->waveForm->hasLines());
    const QImage before = strip(*w);
    const int width = w->waveForm->width();
    const auto columnOf = [&](std::int64_t frame, std::int64_t first, std::int64_t end) {
        return static_cast<int>(std::floor(static_cast<double>(frame - first) * width /
                                           static_cast<double>(end - first)));
    };

    heard = {true, 100};
    w->cmdPlay->click();
    letPlayheadMove();
    EXPECT_EQ(whiteColumns(*w), std::vector<int>{columnOf(100, 0, kFileFrames)});
    heard = {true, 150};
    letPlayheadMove();
    EXPECT_EQ(whiteColumns(*w), std::vector<int>{columnOf(150, 0, kFileFrames)});
    // Apart from its own column the strip is as it was.
    {
        const QImage now = strip(*w);
        const int line = w->waveForm->contentsRect().left() + columnOf(150, 0, kFileFrames);
        int changed = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (x != line && now.pixel(x, y) != before.pixel(x, y)) ++changed;
        EXPECT_EQ(changed, 0);
    }

    // Zoomed in to frames 120 to 200 (start bar at 600 thousandths): frame 100 is not on
    // show, frame 150 is, further right.
    w->HScroll1->setValue(600);
    ASSERT_EQ(w->sampleStore().lStartFrame, 120);
    heard = {true, 100};
    letPlayheadMove();
    EXPECT_TRUE(whiteColumns(*w).empty());
    heard = {true, 150};
    letPlayheadMove();
    EXPECT_EQ(whiteColumns(*w), std::vector<int>{columnOf(150, 120, kFileFrames)});
    w->HScroll1->setValue(0);

    // The sound ends: no line, and exactly the picture from before.
    heard = {false, -1};
    letPlayheadMove();
    EXPECT_FALSE(w->playhead()->following());
    EXPECT_EQ(strip(*w), before);
}

TEST_F(AuditionTest, ThePlayheadInTheWindowFollowsTheSoundColumnByColumnAndInJumps) {
    // A longer file: several frames to a column, so that the sound can be heard in each
    // column in turn.
    constexpr std::int64_t kFrames = 1000;
    std::vector<std::vector<std::int32_t>> frames;
    for (int i = 0; i < kFrames; ++i) frames.push_back({(i % 50) * 600 - 15000});
    writeFile(QFile::decodeName((folder + "/long.wav").c_str()), WavFixture::pcm(1, 16, frames));
    auto w = start();
    select(*w, "long.wav");
    ASSERT_TRUE(w->waveForm->hasLines());
    const QImage before = stripInWindow(*w);
    const int width = w->waveForm->width();
    // The first frame heard in `column`.
    const auto frameIn = [&](int column) {
        return static_cast<std::int64_t>(
            std::ceil(static_cast<double>(column) * kFrames / static_cast<double>(width)));
    };

    heard = {true, frameIn(60)};
    w->cmdPlay->click();
    for (const int column : {60, 61, 62, 63, 100, 99, 100, 101, 0, 1}) {
        SCOPED_TRACE(column);
        heard = {true, frameIn(column)};
        letPlayheadMove();
        const QImage shown = stripInWindow(*w);
        EXPECT_EQ(whiteColumns(*w, shown), std::vector<int>{column});
        EXPECT_TRUE(shown == strip(*w).convertToFormat(QImage::Format_RGB32));
    }
    heard = {false, -1};
    letPlayheadMove();
    EXPECT_TRUE(stripInWindow(*w) == before);
}

TEST_F(AuditionTest, ThePlayheadShowsOnlyOverThePictureOfTheSoundHeard) {
    auto w = start();
    select(*w, "a.wav");
    heard = {true, 100};
    w->cmdPlay->click();
    letPlayheadMove();
    ASSERT_EQ(whiteColumns(*w).size(), 1u);
    // Another file drawn while the first still plays.
    select(*w, "b.wav");
    letPlayheadMove();
    EXPECT_TRUE(whiteColumns(*w).empty());
    // The graph hidden: nothing looks at the player any more.
    select(*w, "a.wav");
    w->cmdPlay->click();
    letPlayheadMove();
    ASSERT_EQ(whiteColumns(*w).size(), 1u);
    w->mnuOptionsShowGraph->trigger();
    EXPECT_FALSE(w->playhead()->following());
    EXPECT_FALSE(w->playhead()->isVisible());
    w->cmdPlay->click();
    EXPECT_FALSE(w->playhead()->following());
    // Shown again, it picks up the sound playing.
    w->mnuOptionsShowGraph->trigger();
    letPlayheadMove();
    EXPECT_EQ(whiteColumns(*w).size(), 1u);
}

TEST_F(AuditionTest, AClickInTheStripPlaysTheDrawnFileFromTheFrameUnderThePointer) {
    auto w = start();
    select(*w, "a.wav");
    const std::string a = folder + "/a.wav";
    struct Case {
        const char* name;
        int startBar;  // thousandths
        bool loop;
        std::int64_t expected;  // the frame at three quarters of the strip
    };
    const Case cases[] = {
        {"whole file", 0, false, 150},
        {"looped", 0, true, 150},
        {"zoomed to frames 120 to 200", 600, false, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->HScroll1->setValue(c.startBar);
        if (c.loop != w->bLoop) w->mnuOptionsLoop->trigger();
        requests.clear();
        QTest::mouseClick(w->waveForm, Qt::LeftButton, {}, stripPoint(*w, 0.75));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].name, a);
        EXPECT_EQ(requests[0].flags, c.loop ? 11u : 3u);
        // Within one pixel's worth of frames.
        const double framesPerPixel =
            static_cast<double>(kFileFrames - w->sampleStore().lStartFrame) / w->waveForm->width();
        EXPECT_NEAR(static_cast<double>(requests[0].frame), static_cast<double>(c.expected),
                    framesPerPixel + 1);
    }
    // The left edge is the range's first frame; a drag makes one request, at the press.
    w->HScroll1->setValue(0);
    requests.clear();
    const QPoint left = stripPoint(*w, 0.0);
    QTest::mousePress(w->waveForm, Qt::LeftButton, {}, left);
    QTest::mouseMove(w->waveForm, stripPoint(*w, 0.5));
    QTest::mouseRelease(w->waveForm, Qt::LeftButton, {}, stripPoint(*w, 0.5));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frame, 0);
    // A right click plays nothing.
    requests.clear();
    QTest::mouseClick(w->waveForm, Qt::RightButton, {}, stripPoint(*w, 0.5));
    EXPECT_TRUE(requests.empty());
}

TEST_F(AuditionTest, AClickWhileNothingIsDrawnPlaysNothing) {
    auto w = start();
    // Nothing selected yet.
    QTest::mouseClick(w->waveForm, Qt::LeftButton, {}, stripPoint(*w, 0.5));
    EXPECT_TRUE(requests.empty());
    // Drawn, then the strip cleared by a folder change.
    select(*w, "a.wav");
    w->Dir1->setPath(tmp_.string());
    ASSERT_FALSE(w->waveForm->hasLines());
    QTest::mouseClick(w->waveForm, Qt::LeftButton, {}, stripPoint(*w, 0.5));
    EXPECT_TRUE(requests.empty());
}

TEST_F(AuditionTest, EscapeStopsFromAnywhereAndSpaceInTheFileListPlaysOrStops) {
    auto w = start();
    // As Enter, Space plays nothing while no entry is selected.
    w->File1->setFocus();
    QTest::keyClick(w->File1, Qt::Key_Space);
    EXPECT_TRUE(requests.empty());
    select(*w, "a.wav");
    const Request stop{"", 3, -1};
    const std::vector<QWidget*> places = {w->File1, w->Dir1, w->Drive1, w->cmdDummy, w->waveForm};
    for (QWidget* focus : places) {
        SCOPED_TRACE(focus->metaObject()->className());
        focus->setFocus();
        requests.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(requests, std::vector<Request>{stop});
    }
    w->File1->setFocus();
    const int row = w->File1->currentRow();
    QSignalSpy clicks(w->File1, &FileListBox::click);
    requests.clear();
    heard = {false, -1};
    QTest::keyClick(w->File1, Qt::Key_Space);
    heard = {true, 10};
    QTest::keyClick(w->File1, Qt::Key_Space);
    // Held down, the key's repeats do nothing.
    QTest::keyEvent(QTest::Press, w->File1, Qt::Key_Space, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(w->File1, &repeat);
    EXPECT_EQ(requests, (std::vector<Request>{{folder + "/a.wav", 3, -1}, stop, stop}));
    EXPECT_EQ(w->File1->currentRow(), row);
    EXPECT_EQ(clicks.count(), 0);
}

// The keyboard's click in the strip: while the drawn file is heard, Shift+Left and
// Shift+Right hear it again a tenth of the displayed range earlier or later.
TEST_F(AuditionTest, ShiftArrowsInTheFileListStepThePointHeardByATenthOfTheRange) {
    auto w = start();
    select(*w, "a.wav");
    const std::string a = folder + "/a.wav";
    w->File1->setFocus();
    const int row = w->File1->currentRow();
    QSignalSpy clicks(w->File1, &FileListBox::click);
    struct Case {
        const char* name;
        int startBar;  // thousandths
        SoundPosition heard;
        Qt::Key key;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"on from the middle", 0, {true, 100}, Qt::Key_Right, 120},
        {"back from the middle", 0, {true, 100}, Qt::Key_Left, 80},
        {"back near the start stops at the start", 0, {true, 10}, Qt::Key_Left, 0},
        {"on past the end does nothing", 0, {true, 185}, Qt::Key_Right, std::nullopt},
        {"zoomed to frames 120 to 200", 600, {true, 150}, Qt::Key_Right, 158},
        {"nothing heard does nothing", 0, {false, -1}, Qt::Key_Right, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->HScroll1->setValue(c.startBar);
        heard = {false, -1};
        QTest::keyClick(w->File1, Qt::Key_Space);  // plays the drawn file
        heard = c.heard;
        requests.clear();
        QTest::keyClick(w->File1, c.key, Qt::ShiftModifier);
        if (c.expected)
            EXPECT_EQ(requests, (std::vector<Request>{{a, 3, *c.expected}}));
        else
            EXPECT_TRUE(requests.empty());
    }
    EXPECT_EQ(w->File1->currentRow(), row) << "the keys moved the list";
    EXPECT_EQ(clicks.count(), 0);
    // Another file selected and drawn while the first is still heard: nothing to step in.
    w->HScroll1->setValue(0);
    select(*w, "b.wav");
    heard = {true, 100};
    requests.clear();
    QTest::keyClick(w->File1, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(requests.empty());
}

TEST_F(AuditionTest, TheLevelSitsInTheMenuBarCornerAndCtrlArrowsStepItBy3dB) {
    auto w = start();
    QSlider* slider = w->levelControl()->slider();
    EXPECT_EQ(w->menuBar()->cornerWidget(Qt::TopRightCorner), slider);
    EXPECT_EQ(slider->toolTip(), "Level: 0 dB");
    EXPECT_EQ(slider->focusPolicy(), Qt::NoFocus);
    // The menu bar is as high as it would be without it.
    QMenuBar bare;
    for (QAction* title : w->menuBar()->actions()) bare.addMenu(title->text());
    EXPECT_EQ(w->menuBar()->height(), bare.sizeHint().height());
    ASSERT_FALSE(gains.empty());
    EXPECT_EQ(gains.back(), 1.0f);

    select(*w, "a.wav");
    w->File1->setFocus();
    const int row = w->File1->currentRow();
    QSignalSpy clicks(w->File1, &FileListBox::click);
    QSignalSpy rows(w->File1, &QListWidget::currentRowChanged);
    struct Step {
        Qt::Key key;
        int times;
        const char* tip;
        float gain;
    };
    const Step steps[] = {
        {Qt::Key_Down, 2, "Level: -6 dB", 0.50119f}, {Qt::Key_Up, 1, "Level: -3 dB", 0.70795f},
        {Qt::Key_Down, 19, "Level: -60 dB", 0.001f}, {Qt::Key_Down, 1, "Level: off", 0.0f},
        {Qt::Key_Down, 3, "Level: off", 0.0f},       {Qt::Key_Up, 30, "Level: 0 dB", 1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tip);
        for (int i = 0; i < s.times; ++i)
            QTest::keyClick(QApplication::focusWidget(), s.key, Qt::ControlModifier);
        EXPECT_EQ(slider->toolTip(), s.tip);
        EXPECT_NEAR(gains.back(), s.gain, 1e-5);
    }
    EXPECT_EQ(gains.back(), 1.0f);  // exactly unity
    EXPECT_EQ(w->File1->currentRow(), row);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_TRUE(requests.empty());
}

TEST_F(AuditionTest, TheWindowLooksAsBeforeApartFromTheLevelInTheCorner) {
    auto w = start();
    select(*w, "a.wav");
    QSlider* slider = w->levelControl()->slider();
    const QRect corner = slider->geometry();
    const QImage with = w->grab().toImage();
    // The same window without the corner widget, as it was before there was one.
    w->menuBar()->setCornerWidget(nullptr, Qt::TopRightCorner);
    slider->hide();
    QApplication::processEvents();
    const QImage without = w->grab().toImage();
    ASSERT_EQ(with.size(), without.size());
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (!corner.contains(x, y) && with.pixel(x, y) != without.pixel(x, y)) ++changed;
    EXPECT_EQ(changed, 0);
}

TEST_F(AuditionTest, TheLevelIsSavedAndComesBackAtTheNextStart) {
    {
        auto w = start();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(w->levelControl()->slider()->toolTip(), "Level: -9 dB");
    }
    QSettings store(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
    EXPECT_EQ(store.value("Settings/Preview Level").toString(), "-9 dB");
    EXPECT_EQ(store.value("Settings/Default Path").toString(), QString::fromStdString(folder));
    gains.clear();
    auto w = start();
    EXPECT_EQ(w->levelControl()->slider()->toolTip(), "Level: -9 dB");
    ASSERT_FALSE(gains.empty());
    EXPECT_NEAR(gains.front(), std::pow(10.0, -9.0 / 20.0), 1e-6);
}

}  // namespace
}  // namespace tonelark
