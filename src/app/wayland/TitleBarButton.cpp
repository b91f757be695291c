#include "app/wayland/TitleBarButton.h"

#include <QPainter>

namespace tonelark {

namespace {

// The usual warning red of a hovered close button.
const QColor kCloseFace(196, 43, 28);

}  // namespace

TitleBarButton::TitleBarButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
    // The keyboard reaches the same commands through the desktop; the focus stays in the form.
    setFocusPolicy(Qt::NoFocus);
    const QString name = glyph == Glyph::close ? tr("Close") : tr("Minimize");
    setAccessibleName(name);
    setToolTip(name);
}

QSize TitleBarButton::sizeHint() const {
    return {kWidth, kWidth};
}

void TitleBarButton::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void TitleBarButton::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void TitleBarButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QColor ink = palette().color(QPalette::WindowText);
    if (isDown() || underMouse()) {
        const bool close = glyph_ == Glyph::close;
        QColor face = close ? kCloseFace : palette().color(QPalette::Midlight);
        if (isDown()) face = face.darker(115);
        painter.fillRect(rect(), face);
        if (close) ink = Qt::white;
    }
    // Whole pixels, no smoothing: a crisp glyph at every size.
    painter.setPen(QPen(ink, 0));
    const int left = (width() - kGlyphSize) / 2;
    const int top = (height() - kGlyphSize) / 2;
    const int right = left + kGlyphSize - 1;
    const int bottom = top + kGlyphSize - 1;
    if (glyph_ == Glyph::close) {
        painter.drawLine(left, top, right, bottom);
        painter.drawLine(left, bottom, right, top);
    } else {
        painter.drawLine(left, bottom, right, bottom);
    }
}

}  // namespace tonelark
