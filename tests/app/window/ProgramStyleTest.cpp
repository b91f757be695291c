/*
 * Checks that ProgramStyle, wrapping Fusion, supplies its own toolbar overflow pictures and hands
 * other standard icons to the base style. inkedPixels counts the non-transparent pixels of a 16×16
 * rendering to tell a real drawing from an empty or filled square.
 */
#include "app/window/ProgramStyle.h"

#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

int inkedPixels(const QIcon& icon) {
    const QImage image = icon.pixmap(QSize(16, 16)).toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++inked;
    return inked;
}

TEST(ProgramStyle, DrawsTheOverflowPicturesAndLeavesTheRestToTheBaseStyle) {
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::StandardPixmap overflow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(overflow);
        const QIcon icon = style.standardIcon(overflow);
        EXPECT_FALSE(icon.isNull());
        // More than 10 inked pixels means something is drawn; fewer than 128 (half of 256) means
        // it is a picture rather than a filled block.
        EXPECT_GT(inkedPixels(icon), 10);
        EXPECT_LT(inkedPixels(icon), 16 * 16 / 2);
    }
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton).isNull());
    EXPECT_EQ(style.baseStyle()->name(), QStringLiteral("fusion"));
}

}  // namespace
}  // namespace tonelark
