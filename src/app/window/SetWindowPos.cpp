/*
 * Changes only the stay-on-top hint of a top-level widget, then puts back its geometry, visibility
 * and activation.
 */
#include "app/window/SetWindowPos.h"

#include <QWidget>

namespace tonelark {

bool SetWindowPos(QWidget* window, InsertAfter insertAfter, int /*x*/, int /*y*/, int /*cx*/,
                  int /*cy*/, unsigned /*flags*/) {
    if (window == nullptr || !window->isWindow()) return false;
    const bool topmost = insertAfter == InsertAfter::Topmost;
    // Already in the asked state: returns true with nothing touched, so the window is not
    // re-created.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) return true;

    const bool wasVisible = window->isVisible();
    const bool wasActive = window->isActiveWindow();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    window->setGeometry(geometry);
    if (wasVisible) window->show();
    if (wasActive) window->activateWindow();
    return true;
}

}  // namespace tonelark
