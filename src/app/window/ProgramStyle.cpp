/*
 * Replaces the two toolbar extension icons with ones drawn by a small engine and passes every
 * other icon request on to the proxied style. The engine draws on a 16-unit grid scaled to the
 * target rectangle. pixmap renders through the same paint onto a transparent picture.
 */
#include "app/window/ProgramStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace tonelark {

namespace {

// A double chevron pointing right (the overflow of a horizontal bar) or down, drawn only
// when the button is painted, which for our menu bar is never.
class OverflowIconEngine : public QIconEngine {
  public:
    explicit OverflowIconEngine(bool horizontal) : horizontal_(horizontal) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(60, 60, 60), 1.5));
        painter->translate(rect.topLeft());
        // A 32 x 32 rect scales by 2, so the chevrons at x 4.5 and 8.5 land at 9 and 17.
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        if (!horizontal_) {
            // A grid point (x, y) ends at (16 - y, x), so the right-pointing chevrons point down
            // inside the same square.
            painter->translate(16, 0);
            painter->rotate(90);
        }
        for (const double left : {4.5, 8.5}) {
            const QPointF chevron[] = {{left, 4.5}, {left + 3, 8}, {left, 11.5}};
            painter->drawPolyline(chevron, 3);
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    // Each copy of the icon gets its own engine with the same direction.
    QIconEngine* clone() const override { return new OverflowIconEngine(horizontal_); }

  private:
    bool horizontal_;
};

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        return QIcon(new OverflowIconEngine(true));
    }
    if (standardIcon == SP_ToolBarVerticalExtensionButton) {
        return QIcon(new OverflowIconEngine(false));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace tonelark
