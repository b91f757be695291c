#pragma once

#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QRect>
#include <optional>
#include <vector>

#include "display/TwipImage.h"
#include "display/WaveCanvas.h"

namespace tonelark {

// A classic picture box: a sunken frame around a black drawing area on which lines are
// drawn in green, in twips. What is drawn is kept in a picture of the box's own and
// repainted from it whenever the box is uncovered, until the next Cls.
class PictureBox : public QFrame, public WaveCanvas {
    Q_OBJECT

  public:
    static constexpr QRgb kBackColor = qRgb(0, 0, 0);
    static constexpr QRgb kForeColor = qRgb(0, 255, 0);
    static constexpr QRgb kPlayheadColor = qRgb(255, 255, 255);

    explicit PictureBox(QWidget* parent = nullptr);

    void Cls() override;
    // The box's outer size in twips, the frame included.
    float Width() const override;
    float Height() const override;
    // Twips from the top-left corner of the drawing area, inside the frame.
    void Line(float x1, float y1, float x2, float y2) override;
    // Lines between these two are painted together in endLines.
    void beginLines() override;
    void endLines() override;

    // Places the box in its parent at a geometry given in twips.
    void setTwipGeometry(int left, int top, int width, int height);

    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    // Whether a line has been drawn since the last Cls.
    bool hasLines() const { return hasLines_; }

    // The persistent picture of the drawing area, in device pixels.
    QImage image() const { return picture_.image(); }

    // The playhead: a one-pixel line at `column` of the drawing area, from its top to its
    // bottom, painted over the kept picture and never into it. A step of one column to the
    // right repaints only the column it leaves; any other move, that one and the new one.
    void showPlayhead(int column);
    void hidePlayhead();
    std::optional<int> playheadColumn() const { return playheadColumn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitPicture();
    void paintPending();
    void paintFrame(QPaintEvent* event);
    QRect playheadRect(int column) const;

    TwipImage picture_;
    std::vector<QLineF> pending_;
    bool holdingLines_ = false;
    bool hasLines_ = false;
    std::optional<int> playheadColumn_;
};

}  // namespace tonelark
