/*
 * Keeps a button's icon in its palette's button text colour: the constructor sets it once, then
 * each palette change recolours the kept original picture again.
 */
#include "app/window/ButtonInk.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

namespace tonelark {

ButtonInk::ButtonInk(QAbstractButton* button, QPixmap picture)
    : QObject(button), button_(button), picture_(std::move(picture)) {
    button_->setIconSize(picture_.size());
    apply();
    button_->installEventFilter(this);
}

QPixmap ButtonInk::inked(const QPixmap& picture, const QColor& ink) {
    if (ink == QColor(Qt::black)) return picture;
    QPixmap coloured = picture;
    QPainter painter(&coloured);
    // SourceIn takes the ink's colour wherever the picture has alpha, so transparent pixels stay
    // clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(coloured.rect(), ink);
    return coloured;
}

bool ButtonInk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && event->type() == QEvent::PaletteChange) apply();
    return false;
}

void ButtonInk::apply() {
    button_->setIcon(inked(picture_, button_->palette().color(QPalette::ButtonText)));
}

}  // namespace tonelark
