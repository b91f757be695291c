#pragma once

#include <QWidget>

class QLabel;
class QMainWindow;

namespace tonelark {

class TitleBarButton;

// The main window's own title bar, for a compositor that leaves window decorations to the
// client: the decoration Qt's Wayland plugin would draw offers maximize (and resize edges)
// on every window, and this window has one size. The window goes frameless and the bar, a
// plain child along its top, shows its icon and title (kept in step with the window's),
// a minimize and a close button and nothing else; pressing and dragging the bar moves the
// window. A thin border runs round the window so it stands apart from what lies behind.
//
// The window's contents keep their size and their places relative to each other: the
// window's contents margins make room for the bar and the border, which a layout honours,
// so a window of fixed-size layout simply grows by them.
class OwnTitleBar : public QWidget {
    Q_OBJECT

  public:
    // Gives `window`, not yet shown, its own title bar; returns the bar, a child of it.
    static OwnTitleBar* install(QMainWindow* window);
    // The same, where this process runs on a compositor that leaves the title bar to the
    // window and the user has not chosen Qt's decoration through the environment; null
    // elsewhere.
    static OwnTitleBar* installWhereNeeded(QMainWindow* window, const QString& platformName);

    TitleBarButton* minimizeButton() const { return minimize_; }
    TitleBarButton* closeButton() const { return close_; }
    QString title() const;

    // The border round the window, in pixels.
    static constexpr int kBorder = 1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit OwnTitleBar(QMainWindow* window);
    void createParts();
    void showIcon();
    void placeOnWindow();
    void paintBorder();
    void closeWindow();

    QMainWindow* window_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    TitleBarButton* minimize_ = nullptr;
    TitleBarButton* close_ = nullptr;
};

}  // namespace tonelark
