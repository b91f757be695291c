#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QSize>

namespace tonelark {

// A persistent picture addressed in twips. It holds device pixels (its size is the
// logical size times the device pixel ratio), so lines stay crisp on any screen; they
// are drawn with a cosmetic pen, one device pixel wide at any scale, and clipped to it.
class TwipImage {
  public:
    TwipImage(QColor background, QColor foreground);

    // Makes the picture cover `logicalSize` at `devicePixelRatio`, with the given twips
    // per logical pixel. What was drawn stays, anchored at the top-left corner.
    void setGeometry(QSize logicalSize, qreal devicePixelRatio, double twipsPerPixelX,
                     double twipsPerPixelY);

    void clear();

    // Lines in twips from the top-left corner, drawn in one painter pass. The pixels are
    // those of drawing each line on its own, in order.
    void drawLines(const QLineF* lines, qsizetype count);

    const QImage& image() const { return image_; }
    QSize logicalSize() const { return logicalSize_; }

  private:
    QColor background_;
    QColor foreground_;
    QImage image_;
    QSize logicalSize_;
    double twipsPerPixelX_ = 15.0;
    double twipsPerPixelY_ = 15.0;
};

}  // namespace tonelark
