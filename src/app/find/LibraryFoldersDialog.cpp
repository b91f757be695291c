/*
 * Edits its own copy of the library folders. Add asks choose_, by default the platform's folder
 * picker, then trims and deduplicates the choice. Remove drops the current row. Each change
 * rebuilds the list widget through fill(), so the rows and folders_ stay index for index.
 */
#include "app/find/LibraryFoldersDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "browse/DisplayName.h"

namespace tonelark {

LibraryFoldersDialog::LibraryFoldersDialog(std::vector<std::string> folders, QWidget* parent)
    : QDialog(parent), folders_(std::move(folders)), choose_([](QWidget* owner) {
          const QString chosen = QFileDialog::getExistingDirectory(owner, tr("Add Folder"));
          // encodeName gives the path's file-system bytes. A cancelled picker gives an empty
          // string, which addFolder ignores.
          return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
      }) {
    setWindowTitle(tr("Library Folders"));
    list_ = new QListWidget(this);
    list_->setAccessibleName(tr("Library folders"));
    auto* add = new QPushButton(tr("&Add..."), this);
    remove_ = new QPushButton(tr("&Remove"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(add, &QPushButton::clicked, this, &LibraryFoldersDialog::addFolder);
    connect(remove_, &QPushButton::clicked, this, &LibraryFoldersDialog::removeSelected);
    // The Close button emits rejected. It is routed to accept, so closing counts as keeping the
    // edited list.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { remove_->setEnabled(row >= 0); });

    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(remove_);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(side);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(buttons);
    resize(520, 260);
    fill();
}

void LibraryFoldersDialog::fill() {
    list_->clear();
    for (const std::string& folder : folders_) list_->addItem(displayName(folder));
    // Clearing the list leaves no current row, so Remove stays off until a row is chosen.
    remove_->setEnabled(false);
}

void LibraryFoldersDialog::addFolder() {
    std::string chosen = choose_(this);
    // "/" stays itself; any other folder without its trailing separators.
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    // A folder already listed, compared byte for byte after trimming, is ignored.
    if (chosen.empty() || std::find(folders_.begin(), folders_.end(), chosen) != folders_.end())
        return;
    folders_.push_back(chosen);
    fill();
    list_->setCurrentRow(static_cast<int>(folders_.size()) - 1);
}

void LibraryFoldersDialog::removeSelected() {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= folders_.size()) return;
    folders_.erase(folders_.begin() + row);
    fill();
    if (!folders_.empty())
        list_->setCurrentRow(std::min(row, static_cast<int>(folders_.size()) - 1));
}

}  // namespace tonelark
