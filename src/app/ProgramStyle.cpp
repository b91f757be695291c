/*
 * Replaces the toolbar overflow button icons with drawn double chevrons, keeping the base style's
 * icons for everything else.
 */
#include "ProgramStyle.h"

#include <QPainter>
#include <QPixmap>

namespace tonelark {

namespace {

// A double chevron pointing right (the overflow of a horizontal bar) or down.
QIcon drawOverflow(bool horizontal) {
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    // Turning 90 degrees clockwise about the top-right corner maps (x, y) to (16 - y, x), so the
    // right-pointing chevrons point down.
    if (!horizontal) {
        painter.translate(kSize, 0);
        painter.rotate(90);
    }
    // Two chevrons, each 3 pixels wide, spanning 4.5 to 11.5 on both axes, which centres them in
    // the 16-pixel square.
    for (const double left : {4.5, 8.5}) {
        const QPointF chevron[] = {{left, 4.5}, {left + 3, 8}, {left, 11.5}};
        painter.drawPolyline(chevron, 3);
    }
    return QIcon(pixmap);
}

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        // Drawn once at first use and reused.
        static const QIcon horizontal = drawOverflow(true);
        return horizontal;
    }
    if (standardIcon == SP_ToolBarVerticalExtensionButton) {
        static const QIcon vertical = drawOverflow(false);
        return vertical;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace tonelark
