/*
 * Filters the file list's key presses. Shift+Left or Shift+Right with no other modifier asks
 * whether the drawn file is heard. If it is, the file is replayed from the frame SteppedStart
 * gives within the displayed range.
 */
#include "app/window/SeekKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include "app/window/SteppedStart.h"

namespace tonelark {

SeekKeys::SeekKeys(QWidget* fileList, Actions actions)
    : QObject(fileList), fileList_(fileList), actions_(std::move(actions)) {
    fileList_->installEventFilter(this);
}

bool SeekKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fileList_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool left = key->key() == Qt::Key_Left;
    if ((!left && key->key() != Qt::Key_Right) || key->modifiers() != Qt::ShiftModifier)
        return QObject::eventFilter(watched, event);
    if (const std::optional<std::int64_t> heard = actions_.heardFrame()) {
        const auto [start, end] = actions_.range();
        // SteppedStart may give nothing, and then no replay starts.
        if (const auto frame = SteppedStart(*heard, start, end, !left)) actions_.playFrom(*frame);
    }
    // Taken either way: the list has no use for the keys, and they must not move it.
    return true;
}

}  // namespace tonelark
