/*
 * Joins the file list to Find and the favourites. A star delegate asks the favourites for each
 * painted row, a key filter turns Ctrl+D into starSelection, and the Find window is made on the
 * first openFind. starredFiles makes the favourites lazily, on the delegate's first paint or any
 * earlier call, and each change they report repaints the list's viewport.
 */
#include "app/window/FindLink.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>

#include <utility>

#include "app/find/FavouriteStarDelegate.h"
#include "app/find/StarredFiles.h"
#include "browse/FileListBox.h"

namespace tonelark {

FindLink::FindLink(QWidget* window, FileListBox* files, std::function<std::string()> selection,
                   FindWindow::Host host, Places places)
    : QObject(window),
      window_(window),
      files_(files),
      selection_(std::move(selection)),
      host_(std::move(host)),
      places_(std::move(places)) {
    // Parented to the list, which then owns and deletes the delegate.
    files_->setItemDelegate(new FavouriteStarDelegate(
        [this](const QModelIndex& index) {
            // The first paint starts reading the favourites, off the window's thread; the
            // stars are drawn once they are read.
            return starredFiles().starred(files_->fullPathAt(index.row()));
        },
        files_));
    files_->installEventFilter(this);
    // A star given in Find shows in the file list too.
    host_.starsChanged = [this] { files_->viewport()->update(); };
}

FindLink::~FindLink() = default;

void FindLink::openFind() {
    if (find_ == nullptr) {
        // Made once and kept, so later calls only reopen it; it gets host_ with the starsChanged
        // set in the constructor, and the favourites are made first if they are not yet.
        find_ = new FindWindow(host_, starredFiles(), {places_.indexFolder}, window_);
    }
    find_->open();
}

StarredFiles& FindLink::starredFiles() {
    if (!starred_) {
        starred_ = std::make_unique<StarredFiles>(places_.favouritesFolder);
        connect(starred_.get(), &StarredFiles::changed, this,
                [this] { files_->viewport()->update(); });
        // Connected before refresh, so a change reported by the first reading is not missed.
        starred_->refresh();
    }
    return *starred_;
}

void FindLink::starSelection() {
    const std::string path = selection_();
    // Empty means nothing is selected, so nothing is toggled.
    if (path.empty()) return;
    starredFiles().toggle(path);
    files_->viewport()->update();
    // Find's results are repainted only once Find has been made.
    if (find_ != nullptr) find_->results()->viewport()->update();
}

bool FindLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Exactly Ctrl: Ctrl+Shift+D and other combinations go on to the list.
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            starSelection();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tonelark
