#include "app/transfer/FileCopyKey.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>

#include <utility>

#include "app/transfer/FileDragData.h"

namespace tonelark {

FileCopyKey::FileCopyKey(QAbstractItemView* list, EntryPathAt pathAt)
    : QObject(list), list_(list), pathAt_(std::move(pathAt)) {
    list_->installEventFilter(this);
}

bool FileCopyKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelected();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The selection, not the current entry: a list may hold a current row it has not selected
// (the file list does on gaining focus), and that is not what the user chose.
void FileCopyKey::copySelected() {
    const QItemSelectionModel* selection = list_->selectionModel();
    if (selection == nullptr) return;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.size() != 1) return;
    const QByteArray path = pathAt_(selected.front());
    if (path.isEmpty()) return;
    QGuiApplication::clipboard()->setMimeData(makeFileDragData(path).release());
}

}  // namespace tonelark
