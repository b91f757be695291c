#pragma once

#include <QObject>
#include <QPixmap>

class QAbstractButton;

namespace tonelark {

// Draws a button's black picture in the button's text colour, so that it stays visible on
// a dark or high-contrast palette, and again whenever the palette changes. On the usual
// palette, whose button text is black, the picture stays exactly as drawn.
class ButtonInk : public QObject {
    Q_OBJECT

  public:
    ButtonInk(QAbstractButton* button, QPixmap picture);

    // `picture` with every pixel it shows in `ink`, its transparency kept.
    static QPixmap inked(const QPixmap& picture, const QColor& ink);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply();

    QAbstractButton* button_;
    QPixmap picture_;
};

}  // namespace tonelark
