#include "app/wayland/CompositorSizeAnswer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/wayland/WaylandPlatform.h"

namespace tonelark {

CompositorSizeAnswer* CompositorSizeAnswer::install(QWidget* window, const QString& platformName) {
    if (!isWaylandPlatform(platformName.toStdString())) return nullptr;
    return new CompositorSizeAnswer(window);
}

CompositorSizeAnswer::CompositorSizeAnswer(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

bool CompositorSizeAnswer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
            // The widget's fixed size has just gone to the native window again.
            QTimer::singleShot(0, this, [this] { openMaximumSize(); });
            break;
        case QEvent::WindowStateChange:
        case QEvent::Resize:
            QTimer::singleShot(0, this, [this] { askForOwnSize(); });
            break;
        default:
            break;
    }
    return false;
}

void CompositorSizeAnswer::openMaximumSize() {
    QWindow* native = window_->windowHandle();
    if (native == nullptr) return;
    const QSize open(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (native->maximumSize() != open) native->setMaximumSize(open);
}

void CompositorSizeAnswer::askForOwnSize() {
    const Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window_->windowState() & large) {
        // Until the compositor's answer brings the window back to its own size, a commit
        // at any other size than the one it gave would break the protocol.
        leaving_ = true;
        window_->setWindowState(window_->windowState() & ~large);
        return;
    }
    const QSize own = window_->minimumSize();
    if (window_->size() == own) {
        leaving_ = false;
        return;
    }
    // Ordinary, and resized from outside (an edge dragged): back to the window's own size.
    if (!leaving_ && window_->windowHandle() != nullptr) window_->resize(own);
}

}  // namespace tonelark
