/*
 * Draws its text itself so that it fits contentsRect. The two setText overloads record or drop a
 * marked span. shownText uses that span only while markedIn_ still equals text(), and otherwise
 * elides the whole text in its middle.
 */
#include "app/find/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace tonelark {

void ElidedLabel::setText(const QString& text) {
    markedIn_.clear();
    QLabel::setText(text);
}

void ElidedLabel::setText(const QString& text, qsizetype from, qsizetype length) {
    // The mark is dropped when it does not fit the text. For example, with a 14-character text,
    // from 10 and length 4 is kept, but from 12 and length 4 reaches 16 and is dropped.
    const bool inside = from >= 0 && length > 0 && from + length <= text.size();
    from_ = inside ? from : 0;
    length_ = inside ? length : 0;
    markedIn_ = inside ? text : QString();
    QLabel::setText(text);
}

QSize ElidedLabel::minimumSizeHint() const {
    // Zero width, so layouts may squeeze it as narrow as they like.
    return {0, QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText(int room) const {
    const QString whole = text();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(whole) <= room) return whole;
    if (markedIn_.isEmpty() || markedIn_ != whole)
        return metrics.elidedText(whole, Qt::ElideMiddle, room);
    const QString before = whole.left(from_);
    const QString after = whole.mid(from_ + length_);
    // For example, with room 300, before 80 and after 20, the marked part gets 200 pixels.
    const int left = room - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    // Room at least for the ellipsis: below that the part would vanish without a trace.
    if (left < metrics.horizontalAdvance(QChar(0x2026)))
        return metrics.elidedText(whole, Qt::ElideRight, room);
    return before + metrics.elidedText(whole.mid(from_, length_), Qt::ElideMiddle, left) + after;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          shownText(room.width()), foregroundRole());
}

}  // namespace tonelark
