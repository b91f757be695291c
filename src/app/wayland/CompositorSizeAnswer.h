#pragma once

#include <QObject>

class QWidget;

namespace tonelark {

// Keeps a fixed-size window alive under a Wayland compositor that maximizes or
// fullscreens it (a key binding, or the maximize button that Qt's own decoration draws
// whatever the window's flags).
//
// xdg-shell requires a maximized window to take exactly the size the compositor gives;
// a window that Qt holds to a maximum size cannot, and the compositor ends the program
// with a protocol error. So on Wayland the window's native maximum size is left open:
// it takes the given size (the controls stay where they are, at their size), and at once
// asks to be an ordinary window again, which brings back its own size. A resize in the
// ordinary state (dragging an edge) is answered with the window's own size, which the
// protocol allows there. Lives as a child of the window; does nothing elsewhere.
class CompositorSizeAnswer : public QObject {
    Q_OBJECT
  public:
    // Installs the answer on `window` when the platform is Wayland; null otherwise.
    static CompositorSizeAnswer* install(QWidget* window, const QString& platformName);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit CompositorSizeAnswer(QWidget* window);
    void openMaximumSize();
    void askForOwnSize();

    QWidget* window_;
    // Asked to leave the maximized or full-screen state; the compositor has not answered yet.
    bool leaving_ = false;
};

}  // namespace tonelark
