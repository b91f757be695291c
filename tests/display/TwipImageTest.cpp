/*
 * Tests TwipImage, a picture sized in logical pixels at a device pixel ratio, whose lines come in
 * twips. At 15 twips per pixel, a line's position is divided by 15 and then scaled by the ratio to
 * reach device rows. The tests check the device size, the one-device-pixel pen, growing without
 * losing what was drawn, and clearing.
 */
#include "display/TwipImage.h"

#include <gtest/gtest.h>

namespace tonelark {
namespace {

const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Counts the rows that hold at least one green pixel. Alpha is forced opaque, so the comparison
// ignores the image's alpha.
int countRowsWithGreen(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000u) == kGreen) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(TwipImageTest, HoldsDevicePixelsAndDrawsOneDevicePixelWide) {
    TwipImage picture{QColor(kBlack), QColor(kGreen)};
    picture.setGeometry(QSize(100, 40), 2.0, 15.0, 15.0);
    EXPECT_EQ(picture.image().size(), QSize(200, 80));
    EXPECT_EQ(picture.image().devicePixelRatio(), 2.0);

    // 300 twips / 15 = 20 logical pixels, times ratio 2.0 = device row 40. 1500 twips span 100
    // logical, so 200 device, columns.
    const QLineF line(0, 300, 1500, 300);  // 20 logical pixels down: device row 40
    picture.drawLines(&line, 1);
    EXPECT_EQ(countRowsWithGreen(picture.image()), 1) << "a cosmetic pen: one device row";
    for (int x = 0; x < 200; ++x) {
        ASSERT_EQ(picture.image().pixel(x, 40) | 0xFF000000u, kGreen) << "x = " << x;
    }
}

TEST(TwipImageTest, KeepsWhatWasDrawnWhenItGrows) {
    TwipImage picture{QColor(kBlack), QColor(kGreen)};
    picture.setGeometry(QSize(100, 40), 1.0, 15.0, 15.0);
    const QLineF line(0, 150, 1500, 150);  // row 10 across the first 100 pixels
    picture.drawLines(&line, 1);
    // Growing to 120 keeps the first 100 columns as drawn; the new columns take the black
    // background.
    picture.setGeometry(QSize(120, 40), 1.0, 15.0, 15.0);
    ASSERT_EQ(picture.image().size(), QSize(120, 40));
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(picture.image().pixel(x, 10) | 0xFF000000u, x < 100 ? kGreen : kBlack)
            << "x = " << x;
    }
    // Clearing returns the whole image to black.
    picture.clear();
    EXPECT_EQ(countRowsWithGreen(picture.image()), 0);
}

}  // namespace
}  // namespace tonelark
