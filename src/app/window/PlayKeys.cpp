/*
 * Escape is a shortcut for the whole window that calls stop. A filter on the list makes a bare
 * Space ask playing and then either stop or play.
 */
#include "app/window/PlayKeys.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace tonelark {

PlayKeys::PlayKeys(QWidget* window, QWidget* fileList, Actions actions)
    : QObject(window), fileList_(fileList), actions_(std::move(actions)) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    connect(escape, &QShortcut::activated, this, [this] { actions_.stop(); });
    fileList_->installEventFilter(this);
}

bool PlayKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fileList_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // Held down, the key would start and stop the sound over and over.
    if (!key->isAutoRepeat()) {
        if (actions_.playing())
            actions_.stop();
        else
            actions_.play();
    }
    // Taken even when it repeats, so a held Space never reaches the list.
    return true;
}

}  // namespace tonelark
