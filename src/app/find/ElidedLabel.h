#pragma once

#include <QLabel>

namespace tonelark {

// A one-line label that never asks for more width than it is given: a long text (a deep
// path being scanned, say) is drawn elided instead of widening its window, in the middle
// or, when one part of it is marked, in that part alone. text(), and so a screen reader,
// still has the whole of it.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Shows `text`, elided in its middle where it does not fit.
    void setText(const QString& text);
    // Shows `text`, of which the `length` characters from `from` (a path, say) are the
    // part given up for room: elided in their middle, while the rest (a count before them,
    // say) is drawn whole. Where even the rest does not fit, its end is given up too.
    void setText(const QString& text, qsizetype from, qsizetype length);

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString shownText(int room) const;

    // The part marked, and the text it was marked in: QLabel::setText, called past this
    // class, leaves a mark that no longer applies.
    qsizetype from_ = 0;
    qsizetype length_ = 0;
    QString markedIn_;
};

}  // namespace tonelark
