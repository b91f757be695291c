#include "browse/DirListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "browse/AddBackslash.h"
#include "browse/DisplayName.h"
#include "browse/FolderContents.h"
#include "browse/FolderIcons.h"
#include "browse/FolderItemDelegate.h"
#include "browse/FolderPath.h"
#include "browse/FolderReader.h"
#include "browse/FolderWatcher.h"
#include "browse/VolumeSource.h"

namespace tonelark {

namespace {

// Enough to find the current folder of every drive a user visits in one run.
constexpr std::size_t kFoldersRemembered = 256;

QListWidgetItem* addEntry(QListWidget* list, const QIcon& icon, const std::string& folder,
                          const QString& text, int level) {
    auto* item = new QListWidgetItem(icon, text);
    item->setData(DirListBox::PathRole, QByteArray::fromStdString(folder));
    item->setData(FolderItemDelegate::LevelRole, level);
    list->addItem(item);
    return item;
}

}  // namespace

DirListBox::DirListBox(const VolumeSource& volumes, QWidget* parent)
    : QListWidget(parent),
      volumes_(volumes),
      reader_(std::make_shared<FolderReader>()),
      watcher_(new FolderWatcher(this)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new FolderItemDelegate(this));
    // Pixels, so that a deep folder's name can be scrolled to exactly.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(watcher_, &FolderWatcher::contentsChanged, this, &DirListBox::followDisk);
}

DirListBox::~DirListBox() = default;

void DirListBox::setFolderReader(std::shared_ptr<FolderReader> reader) {
    reader_ = std::move(reader);
}

std::string DirListBox::pathOf(const QListWidgetItem* item) {
    return item != nullptr ? item->data(PathRole).toByteArray().toStdString() : std::string();
}

QString DirListBox::setPath(const std::string& folder) {
    return showFolder(NormalFolderPath(folder));
}

QString DirListBox::setDrive(const std::string& drive) {
    const std::string root = NormalFolderPath(DriveRoot(drive));
    if (root.empty()) {
        return describeError(std::make_error_code(std::errc::no_such_file_or_directory));
    }
    const std::string remembered = rememberedFolderOn(root);
    if (!remembered.empty()) {
        // Walk up from the remembered folder; the root itself is tried last, below.
        std::vector<std::string> chain = FolderChain(remembered);
        for (auto folder = chain.rbegin(); folder != chain.rend(); ++folder) {
            if (!IsWithin(root, *folder) || *folder == root) break;
            if (showFolder(*folder).isEmpty()) return {};
        }
    }
    return showFolder(root);
}

QString DirListBox::showFolder(const std::string& folder) {
    FolderContents contents;
    const std::error_code error = folder.empty()
                                      ? std::make_error_code(std::errc::no_such_file_or_directory)
                                      : reader_->read(folder, contents);
    if (error) return describeError(error);
    const bool changed = folder != path_;
    path_ = folder;
    rememberFolder();
    display(contents, path_);
    revealPending_ = true;
    revealShown();
    watcher_->watch(path_);
    // The file list, told of the change, lists this folder from what was just read.
    const FolderReader::Handover handover(*reader_, path_, contents);
    if (changed) emit change();
    return {};
}

void DirListBox::rememberFolder() {
    shownFolders_.erase(std::remove(shownFolders_.begin(), shownFolders_.end(), path_),
                        shownFolders_.end());
    if (shownFolders_.size() >= kFoldersRemembered) shownFolders_.erase(shownFolders_.begin());
    shownFolders_.push_back(path_);
}

std::string DirListBox::rememberedFolderOn(const std::string& root) const {
    // The volumes are read only when a folder could be on this drive: at start-up, with
    // nothing shown yet, the mount table is not read again.
    std::vector<std::string> drives;
    bool drivesRead = false;
    for (auto folder = shownFolders_.rbegin(); folder != shownFolders_.rend(); ++folder) {
        if (!IsWithin(root, *folder)) continue;
        if (!drivesRead) drives = volumes_.mountFolders(), drivesRead = true;
        const std::string drive = DriveOfPath(*folder, drives);
        // A folder inside a volume mounted within this drive belongs to that volume.
        if (drive.empty() || NormalFolderPath(DriveRoot(drive)) == root) return *folder;
    }
    return {};
}

void DirListBox::display(const FolderContents& contents, const std::string& highlighted) {
    clear();
    const QIcon& openIcon = FolderIcons::open();
    const QIcon& closedIcon = FolderIcons::closed();
    int level = 0;
    QListWidgetItem* current = nullptr;
    shown_ = nullptr;
    for (const std::string& folder : FolderChain(path_)) {
        shown_ = addEntry(this, openIcon, folder, displayName(FolderName(folder)), level++);
        if (folder == highlighted) current = shown_;
    }
    const std::string parent = AddBackslash(path_);
    for (const ShownName& name : sortedForDisplay(contents.folders())) {
        QListWidgetItem* item = addEntry(this, closedIcon, parent + name.bytes, name.text, level);
        if (parent + name.bytes == highlighted) current = item;
    }
    setCurrentItem(current != nullptr ? current : shown_);
}

// The disk changed under the folder shown: list it again, keeping the highlight where it
// was while that folder is still there. No signal: the path has not changed.
void DirListBox::followDisk() {
    if (path_.empty()) return;
    FolderContents contents;
    reader_->read(path_, contents);  // a folder that went lists nothing below it
    const std::string highlighted = pathOf(currentItem());
    const int down = verticalScrollBar()->value();
    const int across = horizontalScrollBar()->value();
    display(contents, highlighted);
    // Where the user had scrolled to stays in view.
    doItemsLayout();
    verticalScrollBar()->setValue(down);
    horizontalScrollBar()->setValue(across);
}

void DirListBox::updateGeometries() {
    QListWidget::updateGeometries();
    // The scroll ranges are known only now; a pending reveal waits for them.
    if (revealPending_) revealShown();
}

// Scrolls so that the folder shown, its picture and the start of its name are in view:
// thirty folders deep its indentation alone is wider than the list.
void DirListBox::revealShown() {
    if (shown_ == nullptr || !isVisible()) return;
    revealPending_ = false;
    scrollToItem(shown_);
    const int level = shown_->data(FolderItemDelegate::LevelRole).toInt();
    const int indent = FolderItemDelegate::indentFor(level, fontMetrics());
    horizontalScrollBar()->setValue(std::min(indent, horizontalScrollBar()->maximum()));
}

void DirListBox::open(const std::string& folder) {
    const QString failure = setPath(folder);
    if (!failure.isEmpty()) emit openFailed(failure);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem() != nullptr) {
        open(pathOf(currentItem()));
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Taken before the base class runs: opening rebuilds the list and drops the items.
    const std::string folder = pathOf(itemAt(event->position().toPoint()));
    QListWidget::mouseDoubleClickEvent(event);
    if (!folder.empty()) open(folder);
}

}  // namespace tonelark
