/*
 * Keeps a device-pixel image that lines are drawn into in twips. setGeometry must run before
 * drawLines, since it creates the image and stores the scale drawLines uses; until then the image
 * is null and drawLines does nothing.
 */
#include "display/TwipImage.h"

#include <QPainter>
#include <QPen>

namespace tonelark {

TwipImage::TwipImage(QColor background, QColor foreground)
    : background_(background), foreground_(foreground) {}

void TwipImage::setGeometry(QSize logicalSize, qreal devicePixelRatio, double twipsPerPixelX,
                            double twipsPerPixelY) {
    twipsPerPixelX_ = twipsPerPixelX;
    twipsPerPixelY_ = twipsPerPixelY;
    const QSize deviceSize = (QSizeF(logicalSize) * devicePixelRatio).toSize();
    // Same sizes and ratio: the image and what was drawn stay, and only the scale is updated.
    if (logicalSize == logicalSize_ && deviceSize == image_.size() &&
        devicePixelRatio == image_.devicePixelRatio()) {
        return;
    }
    QImage resized(deviceSize, QImage::Format_RGB32);
    resized.setDevicePixelRatio(devicePixelRatio);
    resized.fill(background_);
    // A zero size gives a null image, which a painter cannot open.
    if (!image_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPointF(0, 0), image_);
    }
    image_ = resized;
    logicalSize_ = logicalSize;
}

void TwipImage::clear() {
    image_.fill(background_);
}

void TwipImage::drawLines(const QLineF* lines, qsizetype count) {
    if (image_.isNull() || count <= 0) return;
    QPainter painter(&image_);
    // Width 0: a cosmetic pen, one device pixel whatever the scale; a pen of width 1
    // would be one twip here.
    painter.setPen(QPen(foreground_, 0));
    painter.scale(1.0 / twipsPerPixelX_, 1.0 / twipsPerPixelY_);
    painter.drawLines(lines, static_cast<int>(count));
}

}  // namespace tonelark
