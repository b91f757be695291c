#include "app/transfer/FileDragSource.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

#include "app/transfer/EntryPath.h"
#include "app/transfer/FileDragData.h"
#include "browse/FileListBox.h"

namespace tonelark {

FileDragSource::FileDragSource(FileListBox* list) : FileDragSource(list, fileListPaths(*list)) {}

FileDragSource::FileDragSource(QAbstractItemView* list, EntryPathAt pathAt)
    : QObject(list),
      list_(list),
      pathAt_(std::move(pathAt)),
      viewport_(list->viewport()),
      runDrag_([](QDrag& drag, Qt::DropActions supported, Qt::DropAction proposed) {
          return drag.exec(supported, proposed);
      }) {
    viewport_->installEventFilter(this);
}

bool FileDragSource::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the viewport also reports events while the list is being
    // torn down, when the list may no longer be asked anything.
    if (watched != viewport_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return notePress(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return followMove(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: {
            const bool dragged = dragged_;
            pressedPath_.clear();
            dragged_ = false;
            return dragged;
        }
        default:
            return false;
    }
}

bool FileDragSource::notePress(const QMouseEvent& press) {
    pressedPath_.clear();
    dragged_ = false;
    if (press.button() != Qt::LeftButton) return false;
    const QPoint at = press.position().toPoint();
    if (const QModelIndex entry = list_->indexAt(at); entry.isValid()) {
        pressedPath_ = pathAt_(entry);
        pressedAt_ = at;
    }
    return false;  // the list selects the entry as for any click
}

bool FileDragSource::followMove(const QMouseEvent& move) {
    if (pressedPath_.isEmpty()) return false;
    if (!(move.buttons() & Qt::LeftButton)) {
        // The release went elsewhere (another window grabbed the mouse).
        pressedPath_.clear();
        return false;
    }
    const int distance = (move.position().toPoint() - pressedAt_).manhattanLength();
    if (!dragged_ && distance >= QApplication::startDragDistance()) startDrag();
    return true;
}

void FileDragSource::startDrag() {
    dragged_ = true;
    // Qt deletes the drag once it is over; on X11 that is only after the drop target has
    // fetched the data, which may be well after exec() returns.
    auto* drag = new QDrag(list_);
    drag->setMimeData(makeFileDragData(pressedPath_).release());
    runDrag_(*drag, Qt::CopyAction, Qt::CopyAction);
}

}  // namespace tonelark
