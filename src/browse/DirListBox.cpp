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

QString DirListBox::Path() const {
    return FromNativeText(path_);
}

QString DirListBox::setPath(const QString& folder) {
    return ShowFolder(NormalFolderPath(ToNativeText(folder)));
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
            if (ShowFolder(*folder).isEmpty()) return {};
        }
    }
    return ShowFolder(root);
}

QString DirListBox::ShowFolder(const std::string& folder) {
    FolderContents contents;
    const std::error_code error = folder.empty()
                                      ? std::make_error_code(std::errc::no_such_file_or_directory)
                                      : contents.Read(folder);
    if (error) return DescribeError(error);
    const bool changed = folder != path_;
    path_ = folder;
    RememberFolder();
    Display(contents);
    if (changed) emit Change();
    return {};
}

void DirListBox::RememberFolder() {
    const std::string drive = DriveOfPath(path_, volumes_.MountFolders());
    if (!drive.empty()) folderOfDrive_[NormalFolderPath(DriveRoot(drive))] = path_;
}

void DirListBox::Display(const FolderContents& contents) {
    clear();
    const QIcon& openIcon = FolderIcons::Open();
    const QIcon& closedIcon = FolderIcons::Closed();
    int level = 0;
    QListWidgetItem* shown = nullptr;
    for (const std::string& folder : FolderChain(path_)) {
        shown = new QListWidgetItem(openIcon, FromNativeText(FolderName(folder)), this);
        shown->setData(PathRole, FromNativeText(folder));
        shown->setData(FolderItemDelegate::LevelRole, level++);
    }
    QStringList names;
    for (const std::string& name : contents.Folders()) names.append(FromNativeText(name));
    SortNames(names);
    const std::string parent = AddBackslash(path_);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(closedIcon, name, this);
        item->setData(PathRole, FromNativeText(parent + ToNativeText(name)));
        item->setData(FolderItemDelegate::LevelRole, level);
    }
    setCurrentItem(shown);
}

void DirListBox::Open(const QString& folder) {
    const QString failure = setPath(folder);
    if (!failure.isEmpty()) emit OpenFailed(failure);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem() != nullptr) {
        Open(currentItem()->data(PathRole).toString());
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
    if (!folder.isEmpty()) Open(folder);
}

}  // namespace tonelark
