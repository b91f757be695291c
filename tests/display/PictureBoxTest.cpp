#include "display/PictureBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "StoreFixture.h"
#include "display/DrawWaves.h"

namespace tonelark {
namespace {

const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// The strip where the main window puts it, at the test main's pinned 96 DPI.
class PictureBoxTest : public ::testing::Test {
  protected:
    PictureBoxTest() { box.setTwipGeometry(120, 3000, 4455, 1035); }

    // Checks every pixel of `image` inside `area`: green where `isLine`, black elsewhere.
    static void expectPixels(const QImage& image, const QRect& area,
                             const std::function<bool(int, int)>& isLine) {
        int wrong = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const QRgb pixel = image.pixel(area.x() + x, area.y() + y) | 0xFF000000u;
                const QRgb wanted = isLine(x, y) ? kGreen : kBlack;
                if (pixel != wanted && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    PictureBox box;
};

TEST_F(PictureBoxTest, TwipsAndTheOuterSize) {
    ASSERT_EQ(box.twipsPerPixelX(), 15.0) << "the test main pins 96 DPI";
    ASSERT_EQ(box.twipsPerPixelY(), 15.0);
    EXPECT_EQ(box.geometry(), QRect(8, 200, 297, 69));
    EXPECT_EQ(box.Width(), 4455.0f);
    EXPECT_EQ(box.Height(), 1035.0f);
    // The frame takes its share of the outer size: the drawing area is smaller.
    const QRect area = box.contentsRect();
    EXPECT_LT(area.width(), 297);
    EXPECT_LT(area.height(), 69);
    box.Cls();
    EXPECT_EQ(box.image().size(), area.size());
    expectPixels(box.image(), box.image().rect(), [](int, int) { return false; });
}

TEST_F(PictureBoxTest, ClassicLook) {
    EXPECT_EQ(box.frameShape(), QFrame::WinPanel);
    EXPECT_EQ(box.frameShadow(), QFrame::Sunken);
    EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
}

TEST_F(PictureBoxTest, LinesAreGreenOnBlackAndRepaintAfterHideAndShow) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.Cls();
    box.Line(0, 300, 4455, 300);    // row 20
    box.Line(150, 0, 150, 1035);    // column 10
    box.Line(0, 2000, 4455, 2000);  // below the drawing area: clipped
    auto isLine = [](int x, int y) { return y == 20 || x == 10; };
    expectPixels(box.image(), box.image().rect(), isLine);

    box.hide();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage shown = box.grab().toImage();
    ASSERT_EQ(shown.size(), box.size());
    expectPixels(shown, box.contentsRect(), isLine);
    // Nothing spills onto the frame.
    for (int x = 0; x < shown.width(); ++x) {
        EXPECT_NE(shown.pixel(x, 0) | 0xFF000000u, kGreen);
        EXPECT_NE(shown.pixel(x, shown.height() - 1) | 0xFF000000u, kGreen);
    }

    box.Cls();
    expectPixels(box.grab().toImage(), box.contentsRect(), [](int, int) { return false; });
}

TEST_F(PictureBoxTest, SilenceInTwoChannelsIsTwoFullRowsAndNothingElse) {
    SampleStore store;
    test::loadRepeatedFrame(store, test::kStereo16, {0, 0, 0, 0}, 8910);
    DrawWaves(store, box);
    const QImage image = box.image();
    std::set<int> greenRows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000u) == kGreen) greenRows.insert(y);
        }
    }
    // 259 and 777 twips are 17.3 and 51.8 pixels: Qt sets a line at 51.8 on row 51 but
    // a lone point at 51.8 on row 52, and the lower trace's first line, from (0, 777) to
    // its first point (0, 777), is such a point.
    EXPECT_EQ(greenRows, (std::set<int>{17, 51, 52}));
    expectPixels(image, image.rect(),
                 [](int x, int y) { return y == 17 || y == 51 || (y == 52 && x == 0); });
}

TEST_F(PictureBoxTest, HeldLinesGiveThePixelsOfSingleLines) {
    SampleStore store;
    std::mt19937 noise(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int16_t> samples(2 * 20000);
    for (std::int16_t& s : samples) s = static_cast<std::int16_t>(sample(noise));
    test::loadSamples16(store, 2, samples);
    DrawWaves(store, box);  // held and painted in one pass

    test::RecordingCanvas recorded(box.Width(), box.Height());
    DrawWaves(store, recorded);
    PictureBox oneByOne;
    oneByOne.setTwipGeometry(120, 3000, 4455, 1035);
    oneByOne.Cls();
    for (const test::DrawnLine& line : recorded.lines) {
        oneByOne.Line(line.x1, line.y1, line.x2, line.y2);
    }

    ASSERT_EQ(recorded.lines.size(), 2u * 4456u);
    ASSERT_EQ(box.image().size(), oneByOne.image().size());
    EXPECT_TRUE(box.image() == oneByOne.image());
    int green = 0;
    const QImage image = box.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            green += (image.pixel(x, y) | 0xFF000000u) == kGreen ? 1 : 0;
        }
    }
    EXPECT_GT(green, image.width() * image.height() / 4) << "noise covers much of the strip";
}

// What the window shows of the box: the window's own pixels, which a playhead step moves
// rather than paints, not a fresh paint of the box.
QImage onScreen(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Columns of the drawing area that are white from top to bottom.
std::vector<int> whiteColumns(const QImage& image, const QRect& area) {
    std::vector<int> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool white = true;
        for (int y = area.top(); y <= area.bottom() && white; ++y)
            white = (image.pixel(x, y) | 0xFF000000u) == PictureBox::kPlayheadColor;
        if (white) columns.push_back(x - area.left());
    }
    return columns;
}

TEST_F(PictureBoxTest, ThePlayheadIsAWhiteColumnOverThePictureWhereverItSteps) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.Cls();
    box.Line(0, 0, 4455, 1035);  // a diagonal: every column differs from its neighbours
    box.Line(0, 300, 4455, 300);
    const QImage picture = box.image();
    const QImage before = onScreen(box);
    ASSERT_EQ(before.size(), box.size());
    const QRect area = box.contentsRect();
    const int last = area.width() - 1;

    struct Step {
        const char* what;
        std::optional<int> column;
    };
    const Step steps[] = {
        {"first shown", 10},      {"one column on", 11}, {"one more", 12},
        {"a jump on", 40},        {"one back", 39},      {"one on again", 40},
        {"to the left edge", 0},  {"one on from it", 1}, {"to the last column", last},
        {"hidden", std::nullopt}, {"shown again", 5},    {"one on", 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.column)
            box.showPlayhead(*step.column);
        else
            box.hidePlayhead();
        EXPECT_EQ(box.playheadColumn(), step.column);
        const QImage shown = onScreen(box);
        // Exactly the box as painted afresh, frame and all ...
        EXPECT_TRUE(shown == box.grab().toImage().convertToFormat(QImage::Format_RGB32));
        // ... which is the first picture with one white column over it, or none.
        const std::vector<int> wanted =
            step.column ? std::vector<int>{*step.column} : std::vector<int>{};
        EXPECT_EQ(whiteColumns(shown, area), wanted);
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((!step.column || x != area.left() + *step.column) &&
                    shown.pixel(x, y) != before.pixel(x, y))
                    ++changed;
        EXPECT_EQ(changed, 0);
        // The kept picture never holds the line.
        EXPECT_TRUE(box.image() == picture);
    }
}

TEST_F(PictureBoxTest, APlayheadStepWhileThePictureWaitsToBePaintedShowsTheNewPicture) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.Cls();
    box.showPlayhead(20);
    onScreen(box);
    // New lines wait for the next paint; the line steps before it comes.
    box.Line(0, 150, 4455, 150);
    box.Line(300, 0, 300, 1035);
    box.showPlayhead(21);
    const QImage shown = onScreen(box);
    EXPECT_TRUE(shown == box.grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(whiteColumns(shown, box.contentsRect()), std::vector<int>{21});
    const QRect area = box.contentsRect();
    EXPECT_EQ(shown.pixel(area.left() + 50, area.top() + 10) | 0xFF000000u, kGreen);
    EXPECT_EQ(shown.pixel(area.left() + 20, area.top() + 30) | 0xFF000000u, kGreen);
}

TEST_F(PictureBoxTest, NotLoadedClearsWhatWasThere) {
    box.Cls();
    box.Line(0, 300, 4455, 300);
    SampleStore store;
    DrawWaves(store, box);
    expectPixels(box.image(), box.image().rect(), [](int, int) { return false; });
}

}  // namespace
}  // namespace tonelark
