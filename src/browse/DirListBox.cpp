#include "DirListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "AddBackslash.h"
#include "FolderContents.h"
#include "FolderIcons.h"
#include "FolderItemDelegate.h"
#include "FolderPath.h"
#include "NativeText.h"
#include "VolumeSource.h"

namespace tonelark {

DirListBox::DirListBox(const VolumeSource& volumes, QWidget* parent)
    : QListWidget(parent), volumes_(volumes) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new FolderItemDelegate(this));
}

QString DirListBox::path() const {
    return FromNativeText(path_);
}

QString DirListBox::setPath(const QString& folder) {
    return showFolder(NormalFolderPath(ToNativeText(folder)));
}

QString DirListBox::setDrive(const QString& drive) {
    const std::string root = NormalFolderPath(DriveRoot(ToNativeText(drive)));
    if (root.empty()) {
        return DescribeError(std::make_error_code(std::errc::no_such_file_or_directory));
    }
    const auto remembered = folderOfDrive_.find(root);
    if (remembered != folderOfDrive_.end()) {
        // Walk up from the remembered folder; the root itself is tried last, below.
        std::vector<std::string> chain = FolderChain(remembered->second);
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
                                      : contents.read(folder);
    if (error) return DescribeError(error);
    const bool changed = folder != path_;
    path_ = folder;
    rememberFolder();
    display(contents);
    if (changed) emit change();
    return {};
}

void DirListBox::rememberFolder() {
    const std::string drive = DriveOfPath(path_, volumes_.mountFolders());
    if (!drive.empty()) folderOfDrive_[NormalFolderPath(DriveRoot(drive))] = path_;
}

void DirListBox::display(const FolderContents& contents) {
    clear();
    const QIcon& openIcon = FolderIcons::open();
    const QIcon& closedIcon = FolderIcons::closed();
    int level = 0;
    QListWidgetItem* shown = nullptr;
    for (const std::string& folder : FolderChain(path_)) {
        shown = new QListWidgetItem(openIcon, FromNativeText(FolderName(folder)), this);
        shown->setData(PathRole, FromNativeText(folder));
        shown->setData(FolderItemDelegate::LevelRole, level++);
    }
    QStringList names;
    for (const std::string& name : contents.folders()) names.append(FromNativeText(name));
    SortNames(names);
    const std::string parent = AddBackslash(path_);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(closedIcon, name, this);
        item->setData(PathRole, FromNativeText(parent + ToNativeText(name)));
        item->setData(FolderItemDelegate::LevelRole, level);
    }
    setCurrentItem(shown);
}

void DirListBox::open(const QString& folder) {
    const QString failure = setPath(folder);
    if (!failure.isEmpty()) emit openFailed(failure);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem() != nullptr) {
        open(currentItem()->data(PathRole).toString());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Taken before the base class runs: opening rebuilds the list and drops the items.
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    const QString folder = item != nullptr ? item->data(PathRole).toString() : QString();
    QListWidget::mouseDoubleClickEvent(event);
    if (!folder.isEmpty()) open(folder);
}

}  // namespace tonelark
