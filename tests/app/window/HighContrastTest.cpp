#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../WindowTestFiles.h"
#include "app/window/ButtonInk.h"
#include "app/window/Pictures.h"
#include "browse/DirListBox.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

// A dark palette as desktops' dark and high-contrast themes give it.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(30, 30, 30));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(30, 30, 30));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(255, 255, 0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    return p;
}

// The application's palette with every colour of every group inverted.
QPalette invertedPalette() {
    QPalette p = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            const QColor c = p.color(g, r);
            p.setColor(g, r, QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()));
        }
    }
    return p;
}

int luminance(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// Pixels of `area` that stand out from its most common colour by at least `contrast`.
int standingOut(const QImage& area, int contrast) {
    std::vector<int> counts(256);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) ++counts[luminance(area.pixel(x, y))];
    const int ground =
        static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    int found = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (std::abs(luminance(area.pixel(x, y)) - ground) >= contrast) ++found;
    return found;
}

class HighContrastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        writeFile(QString::fromStdString(folder_.string()) + "/tone.wav",
                  WavFixture::pcm(1, 16, tone()));
    }
    void TearDown() override { QApplication::setPalette(saved_); }

    static std::vector<std::vector<std::int32_t>> tone() {
        std::vector<std::vector<std::int32_t>> frames;
        for (int i = 0; i < 400; ++i) frames.push_back({(i % 40) * 1500 - 30000});
        return frames;
    }

    // The window on `palette`, shown and active, with the tone drawn in the strip.
    std::unique_ptr<frmPlay> showOn(const QPalette& palette) {
        QApplication::setPalette(palette);
        auto w = std::make_unique<frmPlay>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Dir1->setPath(folder_.string());
        selectFile(*w, "tone.wav");
        return w;
    }

    QPalette saved_;
    TempFolder folder_;
};

TEST_F(HighContrastTest, EveryControlThePlayheadAndTheFocusStayVisible) {
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"usual", QApplication::palette()},
                    {"dark", darkPalette()},
                    {"inverted", invertedPalette()}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        auto w = showOn(p.palette);
        // The pictures on Play and Stop stand out from the button face.
        for (QPushButton* button : {w->cmdPlay, w->cmdStop}) {
            const QRect picture(button->rect().center() - QPoint(8, 8), QSize(17, 17));
            EXPECT_GE(standingOut(button->grab(picture).toImage(), 100), 40)
                << button->accessibleName().toStdString();
        }
        // The strip keeps its black ground and green trace whatever the palette.
        EXPECT_GT(greenPixels(*w->waveForm), 100);
        const QImage strip = w->waveForm->grab(w->waveForm->contentsRect()).toImage();
        EXPECT_EQ(strip.pixel(1, 1), qRgb(0, 0, 0));
        // The playhead shows on it.
        w->waveForm->showPlayhead(50);
        const QImage withPlayhead = w->waveForm->grab(w->waveForm->contentsRect()).toImage();
        EXPECT_EQ(withPlayhead.pixel(50, 1), qRgb(255, 255, 255));
        // The list with the focus looks different from the list without it: the style marks
        // its current entry (on the usual palette too, about 400 pixels change a little).
        w->File1->setFocus();
        QApplication::processEvents();
        const QImage focused = w->File1->grab().toImage();
        w->Dir1->setFocus();
        QApplication::processEvents();
        const QImage unfocused = w->File1->grab().toImage();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (std::abs(luminance(focused.pixel(x, y)) - luminance(unfocused.pixel(x, y))) >=
                    10)
                    ++changed;
        EXPECT_GT(changed, 100);
    }
}

TEST_F(HighContrastTest, PicturesKeepTheirPixelsOnTheUsualPaletteAndFollowAChange) {
    const QPixmap stop = Pictures::stopPicture();
    EXPECT_EQ(ButtonInk::inked(stop, Qt::black).toImage(), stop.toImage());
    const QImage white = ButtonInk::inked(stop, Qt::white).toImage();
    EXPECT_EQ(white.pixel(0, 0), qRgb(255, 255, 255));
    // Transparency stays: the play picture's white corner shows the button through.
    const QImage play = ButtonInk::inked(Pictures::playPicture(), Qt::white).toImage();
    EXPECT_EQ(qAlpha(play.pixel(play.width() - 1, 0)), 0);

    QPushButton button;
    new ButtonInk(&button, stop);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, QColor(255, 255, 0));
    button.setPalette(palette);
    const QImage shown = button.icon().pixmap(stop.size()).toImage();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 0));
}

}  // namespace
}  // namespace tonelark
