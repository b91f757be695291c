/*
 * Draws the two 16 by 16 folder pictures with QPainter on a transparent pixmap; each is built
 * once, on its first use, as a function-local static and handed out by reference.
 */
#include "browse/FolderIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tonelark {

namespace {

constexpr int kSize = 16;

// A manila folder: the back with its tab, and a front that is flat when closed and
// tilted open.
QIcon drawFolder(bool open) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(140, 100, 20);
    painter.setPen(QPen(outline, 1));

    QPainterPath back;
    // Coordinates end in .5 so the one-pixel antialiased outline falls on pixel centres and stays
    // sharp.
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(7.5, 5.5);
    back.lineTo(14.5, 5.5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.setBrush(QColor(224, 176, 64));
    painter.drawPath(back);

    // The front is painted after the back, so it covers the back's lower part; the open front
    // starts further right at the top (3.5 to 15.5) and slants down to 1.5 to 13.5.
    QPainterPath front;
    if (open) {
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    painter.setBrush(QColor(250, 214, 110));
    painter.drawPath(front);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

const QIcon& FolderIcons::closed() {
    static const QIcon icon = drawFolder(false);
    return icon;
}

const QIcon& FolderIcons::open() {
    static const QIcon icon = drawFolder(true);
    return icon;
}

}  // namespace tonelark
