#include "display/PictureBox.h"

#include "display/TwipGeometry.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/Twips.h"

namespace tonelark {

PictureBox::PictureBox(QWidget* parent)
    : QFrame(parent), picture_(QColor(kBackColor), QColor(kForeColor)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A classic picture box is a tab stop and takes the focus when clicked.
    setFocusPolicy(Qt::StrongFocus);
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
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture_.image());
}

}  // namespace tonelark
