#include "display/PictureBox.h"

#include "display/TwipGeometry.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

#include "platform/Twips.h"

namespace tonelark {

PictureBox::PictureBox(QWidget* parent)
    : QFrame(parent), picture_(QColor(kBackColor), QColor(kForeColor)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A classic picture box is a tab stop and takes the focus when clicked.
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel of the box is painted here, the ground under the frame too: that lets a
    // playhead step move the line's pixels already in the window instead of painting both
    // columns again, which would make the window system wait for the last flush to finish.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double PictureBox::twipsPerPixelX() const {
    return twipsPerPixel(logicalDpiX());
}

double PictureBox::twipsPerPixelY() const {
    return twipsPerPixel(logicalDpiY());
}

float PictureBox::Width() const {
    return static_cast<float>(pixelsToTwips(QWidget::width(), twipsPerPixelX()));
}

float PictureBox::Height() const {
    return static_cast<float>(pixelsToTwips(QWidget::height(), twipsPerPixelY()));
}

void PictureBox::setTwipGeometry(int left, int top, int width, int height) {
    setGeometry(twipGeometry(*this, left, top, width, height));
}

void PictureBox::Cls() {
    fitPicture();
    pending_.clear();
    picture_.clear();
    hasLines_ = false;
    update();
}

void PictureBox::Line(float x1, float y1, float x2, float y2) {
    pending_.emplace_back(x1, y1, x2, y2);
    if (!holdingLines_) paintPending();
}

void PictureBox::beginLines() {
    holdingLines_ = true;
}

void PictureBox::endLines() {
    holdingLines_ = false;
    paintPending();
}

void PictureBox::paintPending() {
    if (pending_.empty()) return;
    fitPicture();
    picture_.drawLines(pending_.data(), static_cast<qsizetype>(pending_.size()));
    pending_.clear();
    hasLines_ = true;
    update(contentsRect());
}

void PictureBox::showPlayhead(int column) {
    if (playheadColumn_ == column) return;
    const std::optional<int> from = std::exchange(playheadColumn_, column);
    if (from && *from + 1 == column) {
        // The usual step, one column on: the line's pixels move right by one and only the
        // column it leaves is painted again (Qt paints both where it cannot move them).
        scroll(1, 0, playheadRect(*from) | playheadRect(column));
        return;
    }
    if (from) update(playheadRect(*from));
    update(playheadRect(column));
}

void PictureBox::hidePlayhead() {
    if (!playheadColumn_) return;
    update(playheadRect(*std::exchange(playheadColumn_, std::nullopt)));
}

// Kept inside the drawing area, so a column the strip has since shrunk past draws nothing.
QRect PictureBox::playheadRect(int column) const {
    const QRect area = contentsRect();
    return QRect(area.left() + column, area.top(), 1, area.height()) & area;
}

void PictureBox::fitPicture() {
    picture_.setGeometry(contentsRect().size(), devicePixelRatioF(), twipsPerPixelX(),
                         twipsPerPixelY());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitPicture();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // The screen (and with it the pixel ratio) may have changed since the last drawing.
    fitPicture();
    // The frame lies outside the drawing area: a repaint inside it (the playhead's columns)
    // need not draw the frame again only to have it clipped away.
    if (!contentsRect().contains(event->rect())) paintFrame(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture_.image());
    if (playheadColumn_) painter.fillRect(playheadRect(*playheadColumn_), QColor(kPlayheadColor));
}

// The window's ground, as the parent would have painted it under a box that is not opaque,
// then the style's frame over it.
void PictureBox::paintFrame(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setBrushOrigin(-mapTo(window(), QPoint(0, 0)));
        painter.fillRect(rect(), palette().window());
    }
    QFrame::paintEvent(event);
}

}  // namespace tonelark
