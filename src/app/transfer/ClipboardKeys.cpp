#include "app/transfer/ClipboardKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QShortcut>

#include "app/transfer/FileDragData.h"
#include "app/transfer/WindowDropTarget.h"
#include "app/window/frmPlay.h"
#include "browse/FileListBox.h"

namespace tonelark {

ClipboardKeys::ClipboardKeys(frmPlay* window, WindowDropTarget* dropTarget)
    : QObject(window), window_(window), dropTarget_(dropTarget) {
    // The list's own Ctrl+C would copy the name shown; the file is what a drag offers.
    window_->File1->installEventFilter(this);
    auto* paste = new QShortcut(QKeySequence::Paste, window_);
    connect(paste, &QShortcut::activated, this, &ClipboardKeys::paste);
}

bool ClipboardKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_->File1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelected();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ClipboardKeys::copySelected() {
    const std::string path = window_->File1->selectedFullPath();
    if (path.empty()) return;
    QGuiApplication::clipboard()->setMimeData(
        makeFileDragData(QByteArray::fromStdString(path)).release());
}

void ClipboardKeys::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return;
    const auto pasted = WindowDropTarget::classify(*data, window_->File1->rule());
    if (pasted.kind != WindowDropTarget::Kind::nothing) dropTarget_->open(pasted);
}

}  // namespace tonelark
