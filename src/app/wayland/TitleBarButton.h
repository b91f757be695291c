#pragma once

#include <QAbstractButton>

namespace tonelark {

// A flat button of the window's own title bar, drawn as a plain glyph in the palette's
// text colour, with a light face under the pointer (red for close, as desktops mark it).
class TitleBarButton : public QAbstractButton {
    Q_OBJECT

  public:
    enum class Glyph { minimize, close };

    TitleBarButton(Glyph glyph, QWidget* parent);

    Glyph glyph() const { return glyph_; }
    QSize sizeHint() const override;

    // The glyph's square, in pixels: the close cross spans it corner to corner, the
    // minimize bar lies along its bottom edge.
    static constexpr int kGlyphSize = 9;
    static constexpr int kWidth = 28;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    Glyph glyph_;
};

}  // namespace tonelark
