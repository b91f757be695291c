#include "app/transfer/ClipboardKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QShortcut>

#include "app/transfer/FileDragData.h"
#include "app/transfer/WindowDropTarget.h"
#include "browse/FileListBox.h"

namespace tonelark {

ClipboardKeys::ClipboardKeys(QWidget* window, FileListBox* fileList, WindowDropTarget* dropTarget)
    : QObject(window), fileList_(fileList), dropTarget_(dropTarget) {
    // The list's own Ctrl+C would copy the name shown; the file is what a drag offers.
    fileList_->installEventFilter(this);
    auto* paste = new QShortcut(QKeySequence::Paste, window);
    connect(paste, &QShortcut::activated, this, &ClipboardKeys::paste);
}

bool ClipboardKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelected();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ClipboardKeys::copySelected() {
    const std::string path = fileList_->selectedFullPath();
    if (path.empty()) return;
    QGuiApplication::clipboard()->setMimeData(
        makeFileDragData(QByteArray::fromStdString(path)).release());
}

void ClipboardKeys::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return;
    const auto pasted = WindowDropTarget::classify(*data, fileList_->rule());
    if (pasted.kind != WindowDropTarget::Kind::nothing) dropTarget_->open(pasted);
}

}  // namespace tonelark
