/*
 * Adds keyboard forms of dragging: Ctrl+C on the file list goes to a FileCopyKey, and a
 * window-wide Paste shortcut sends the clipboard through the same classify and open steps a drop
 * uses.
 */
#include "app/transfer/ClipboardKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>

#include "app/transfer/EntryPath.h"
#include "app/transfer/FileCopyKey.h"
#include "app/transfer/WindowDropTarget.h"
#include "browse/FileListBox.h"

namespace tonelark {

ClipboardKeys::ClipboardKeys(QWidget* window, FileListBox* fileList, WindowDropTarget* dropTarget)
    : QObject(window), fileList_(fileList), dropTarget_(dropTarget) {
    // The list's own Ctrl+C would copy the name shown; the file is what a drag offers.
    new FileCopyKey(fileList_, fileListPaths(*fileList_));
    auto* paste = new QShortcut(QKeySequence::Paste, window);
    connect(paste, &QShortcut::activated, this, &ClipboardKeys::paste);
}

void ClipboardKeys::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return;
    // Judged by the list's current rule, and a clipboard holding more than one URL classifies as
    // nothing.
    const auto pasted = WindowDropTarget::classify(*data, fileList_->rule());
    if (pasted.kind != WindowDropTarget::Kind::nothing) dropTarget_->open(pasted);
}

}  // namespace tonelark
