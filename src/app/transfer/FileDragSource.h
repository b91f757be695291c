#pragma once

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <functional>

#include "app/transfer/EntryPath.h"

class QAbstractItemView;
class QDrag;
class QWidget;
class QMouseEvent;

namespace tonelark {

class FileListBox;

// Lets the user drag an entry of the file list out of the window, as a file to copy.
// It watches the list's viewport: a left press on an entry, then a move past the
// platform's drag distance, starts the drag. The press itself reaches the list as always
// (it selects the entry, raising Click once as a plain click does); the moves that follow
// are kept from the list, so a drag never sweeps the selection over other entries.
// Lives as a child of the list.
class FileDragSource : public QObject {
    Q_OBJECT
  public:
    // Runs a drag offering `supported` actions, `proposed` first, until it ends.
    using RunDrag =
        std::function<Qt::DropAction(QDrag&, Qt::DropActions supported, Qt::DropAction proposed)>;

    explicit FileDragSource(FileListBox* list);
    // The same for any list of files: `pathAt` gives an entry's path.
    FileDragSource(QAbstractItemView* list, EntryPathAt pathAt);

    // Tests run the drag without the platform's drag loop.
    void setRunDrag(RunDrag run) { runDrag_ = std::move(run); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool notePress(const QMouseEvent& press);
    bool followMove(const QMouseEvent& move);
    void startDrag();

    QAbstractItemView* list_;
    EntryPathAt pathAt_;
    QWidget* viewport_;
    RunDrag runDrag_;
    // The entry pressed, while the left button stays down.
    QByteArray pressedPath_;
    QPoint pressedAt_;
    // The press turned into a drag: its release belongs to the drag, not to the list.
    bool dragged_ = false;
};

}  // namespace tonelark
