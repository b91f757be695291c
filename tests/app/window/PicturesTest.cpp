/*
 * Checks the picture set that Pictures hands out: each picture's pixel size, how many colours the
 * window icon and the About picture use, and the exact shapes of the Play and Stop pictures. The
 * two helpers turn a pixmap into ARGB32 pixels and collect the distinct colours, which the
 * colour-count and shape tests then compare.
 */
#include "app/window/Pictures.h"

#include <QColor>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

// Converting to ARGB32 makes pixel() return alpha together with colour, whatever format the pixmap
// stored.
QImage argb(const QPixmap& p) {
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Alpha is part of each QRgb, so the same colour at another opacity counts as a separate colour;
// repeated pixels collapse in the set.
QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

TEST(PicturesTest, EachPictureHasItsSize) {
    const struct {
        const char* name;
        QPixmap picture;
        QSize size;
    } cases[] = {
        {"window-icon", Pictures::windowIcon().pixmap(QSize(32, 32)), QSize(32, 32)},
        {"play", Pictures::playPicture(), QSize(11, 11)},
        {"stop", Pictures::stopPicture(), QSize(13, 9)},
        {"about", Pictures::aboutPicture(), QSize(60, 172)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT stops the whole test at the first null picture, because a null pixmap has no size
        // worth comparing.
        ASSERT_FALSE(c.picture.isNull());
        EXPECT_EQ(c.picture.size(), c.size);
    }
}

TEST(PicturesTest, WindowIconKeepsToSixteenColours) {
    const QIcon icon = Pictures::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QSet<QRgb> colours = coloursOf(argb(icon.pixmap(QSize(32, 32))));
    EXPECT_GE(colours.size(), 2);
    EXPECT_LE(colours.size(), 16);
}

TEST(PicturesTest, AboutPictureKeepsTo256Colours) {
    const QImage about = argb(Pictures::aboutPicture());
    const QSet<QRgb> colours = coloursOf(about);
    EXPECT_LE(colours.size(), 256);
    // Every distinct colour must have alpha 255, so a single partly transparent pixel fails the
    // test.
    for (QRgb c : colours) EXPECT_EQ(qAlpha(c), 255) << "the About picture is opaque";
}

TEST(PicturesTest, PlayIsATriangleOnTransparentGround) {
    const QImage play = argb(Pictures::playPicture());
    ASSERT_EQ(play.size(), QSize(11, 11));
    const struct {
        const char* name;
        int x, y;
        bool black;
    } points[] = {
        {"left-edge-top", 0, 0, true},
        {"left-edge-bottom", 0, 10, true},
        {"tip", 10, 5, true},
        {"middle", 5, 5, true},
        {"top-right-corner", 10, 0, false},
        {"bottom-right-corner", 10, 10, false},
        {"above-the-tip", 10, 4, false},
        {"top-row-second", 1, 0, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        const QColor c = play.pixelColor(p.x, p.y);
        if (p.black) {
            EXPECT_EQ(c, QColor(Qt::black));
        } else {
            EXPECT_EQ(c.alpha(), 0);
        }
    }
    // Symmetric about the middle row, and widening by two pixels a row towards it.
    for (int y = 0; y < 11; ++y) {
        SCOPED_TRACE(y);
        int width = 0;
        while (width < 11 && play.pixelColor(width, y).alpha() == 255) ++width;
        // For y=3 the row must be 2*min(3,7)+1 = 7 pixels wide; y=0 gives 1 and y=5 gives all 11.
        EXPECT_EQ(width, 2 * std::min(y, 10 - y) + 1);
    }
}

TEST(PicturesTest, StopIsASolidBlackRectangle) {
    const QImage stop = argb(Pictures::stopPicture());
    ASSERT_EQ(stop.size(), QSize(13, 9));
    const QSet<QRgb> colours = coloursOf(stop);
    // The set must hold exactly one colour, opaque black, so any transparent pixel fails the test
    // too.
    EXPECT_EQ(colours, QSet<QRgb>{QColor(Qt::black).rgba()});
}

}  // namespace
}  // namespace tonelark
