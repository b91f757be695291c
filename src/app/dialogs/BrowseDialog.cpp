/*
 * Builds a modal folder picker whose tree is rebuilt at each Browse() and filled lazily. Each item
 * keeps its folder's exact path bytes in item data, and its caption is used only for display.
 * Expanding an item lists its subfolders once, guarded by a per-item flag. OK reads the path from
 * the current item into selectedFolder_, while Cancel leaves the value that Browse() cleared.
 */
#include "app/dialogs/BrowseDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browse/AddBackslash.h"
#include "browse/DisplayName.h"
#include "browse/FolderContents.h"

namespace tonelark {

namespace {

// Item data roles: the folder's full path (bytes), and whether its subfolders are listed yet.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLoadedRole = Qt::UserRole + 1;

}  // namespace

BrowseDialog::BrowseDialog(std::vector<std::string> volumes, QWidget* parent)
    : QDialog(parent), volumes_(std::move(volumes)) {
    createControls();
}

void BrowseDialog::Browse() {
    // Cleared first, because only acceptChoice writes it: Cancel or closing the window leaves "".
    selectedFolder_.clear();
    // Set on every call, so a setPrompt1 made between calls takes effect.
    prompt_->setText(prompt1_);
    fillTree();
    exec();
}

void BrowseDialog::createControls() {
    setWindowTitle(tr("Browse for Folder"));
    setModal(true);

    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("prompt"));
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(true);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("folderTree"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setMinimumSize(280, 240);
    prompt_->setBuddy(tree_);
    tree_->setAccessibleName(QCoreApplication::translate("Accessibility", "Folders"));
    // Subfolders are read only when an item opens, so a large disk is never walked up front.
    connect(tree_, &QTreeWidget::itemExpanded, this, &BrowseDialog::loadChildren);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &BrowseDialog::acceptChoice);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);
}

void BrowseDialog::fillTree() {
    tree_->clear();
    // The root item carries no path, so choosing it reads back an empty byte array and yields "".
    auto* root = new QTreeWidgetItem(tree_, QStringList{rootfolder_});
    // Marked loaded so that expanding it never lists a folder from an empty path.
    root->setData(0, kLoadedRole, true);
    for (const std::string& volume : volumes_) addFolderItem(root, displayName(volume), volume);
    // This expansion reaches loadChildren, which returns at once because the root is already
    // marked loaded.
    root->setExpanded(true);
}

QTreeWidgetItem* BrowseDialog::addFolderItem(QTreeWidgetItem* parent, const QString& caption,
                                             const std::string& path) {
    auto* item = new QTreeWidgetItem(parent, QStringList{caption});
    item->setData(0, kPathRole, QByteArray::fromStdString(path));
    item->setData(0, kLoadedRole, false);
    // Offer to expand until the first expansion shows whether there is anything inside.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void BrowseDialog::loadChildren(QTreeWidgetItem* item) {
    // Collapsing and expanding again would otherwise add every child a second time.
    if (item->data(0, kLoadedRole).toBool()) return;
    item->setData(0, kLoadedRole, true);
    const std::string folder = item->data(0, kPathRole).toByteArray().toStdString();
    FolderContents contents;
    contents.read(folder);  // a folder that cannot be listed shows nothing inside
    for (const ShownName& name : sortedForDisplay(contents.folders()))
        addFolderItem(item, name.text, AddBackslash(folder) + name.bytes);
    // Once listed, an item with no subfolders loses its expand arrow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void BrowseDialog::acceptChoice() {
    const QTreeWidgetItem* item = tree_->currentItem();
    // A current item can exist without being selected; OK on it then chooses nothing.
    const bool chosen = item != nullptr && item->isSelected();
    selectedFolder_ = chosen ? item->data(0, kPathRole).toByteArray().toStdString() : std::string();
    accept();
}

}  // namespace tonelark
