#pragma once

#include <QLabel>

namespace tonelark {

// A one-line label that never asks for more width than it is given: a long text (a deep
// path being scanned, say) is drawn elided in the middle instead of widening its window.
// text(), and so a screen reader, still has the whole of it.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tonelark
