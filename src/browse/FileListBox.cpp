/*
 * Shows the files of one folder that pass rule_ as a single-selection list, keeping names_ in step
 * with the rows: row i displays the text of entry i and names_[i] holds its exact bytes. setPath
 * and followDisk both build rows through listMatching (read through the shared reader, filter by
 * rule_, sort for display) and then fill; setPath also points the watcher at the folder, and the
 * watcher's contentsChanged drives followDisk. The filling_ flag silences reportSelection while
 * rows are rebuilt, so click() only follows selection changes made outside fill and followDisk.
 * selectionCommand and keyPressEvent stop the user from emptying a selection and turn Enter into
 * dblClick().
 */
#include "browse/FileListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "browse/AddBackslash.h"
#include "browse/DisplayName.h"
#include "browse/FolderContents.h"
#include "browse/FolderPath.h"
#include "browse/FolderReader.h"
#include "browse/FolderWatcher.h"

namespace tonelark {

// reader_ starts as a reader of its own until setFolderReader replaces it; watcher_ is parented to
// the list, so Qt deletes it with the widget.
FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent),
      reader_(std::make_shared<FolderReader>()),
      watcher_(new FolderWatcher(this)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the height of the first: ten thousand files lay out at once.
    setUniformItemSizes(true);
    // itemSelectionChanged also fires for selections changed by code; reportSelection drops those
    // made while filling_ is set.
    connect(this, &QListWidget::itemSelectionChanged, this, &FileListBox::reportSelection);
    connect(watcher_, &FolderWatcher::contentsChanged, this, &FileListBox::followDisk);
}

FileListBox::~FileListBox() = default;

// The new reader is used from the next listing on; the rows shown now are not read again.
void FileListBox::setFolderReader(std::shared_ptr<FolderReader> reader) {
    reader_ = std::move(reader);
}

// Extensions {"flac", "wav"} give "*.flac;*.wav"; no extensions give an empty string.
QString FileListBox::pattern() const {
    QStringList patterns;
    for (const std::string& extension : rule_.extensions())
        patterns.append(QStringLiteral("*.") + QString::fromStdString(extension));
    return patterns.join(QLatin1Char(';'));
}

void FileListBox::setExtensions(std::vector<std::string> extensions) {
    // rule_ is replaced before followDisk runs, so the relisting already filters by the new
    // extensions; with no path set yet, followDisk does nothing.
    rule_ = ListedFileRule(std::move(extensions));
    followDisk();
}

void FileListBox::setPath(const std::string& folder) {
    // The comparison uses the normalized form, so "/a/b/" after "/a/b" is the same path and raises
    // nothing; an empty or unresolvable folder gives an empty path_, which lists nothing.
    const std::string target = NormalFolderPath(folder);
    const bool changed = target != path_;
    path_ = target;
    fill(listMatching());
    watcher_->watch(path_);
    // Emitted only after the rows are filled and the watcher moved, so handlers already see the
    // new folder's entries.
    if (changed) emit pathChange();
}

std::vector<ShownName> FileListBox::listMatching() {
    FolderContents contents;
    // contents stays empty when path_ is empty, and read's error is not kept, so a failed read
    // yields an empty list.
    if (!path_.empty()) reader_->read(path_, contents);  // an unreadable folder lists nothing
    std::vector<std::string> matching;
    for (const std::string& file : contents.files()) {
        if (rule_.matches(file)) matching.push_back(file);
    }
    return sortedForDisplay(matching);
}

int FileListBox::listCount() const {
    return count();
}

std::string FileListBox::fileName() const {
    return nameAt(selectedRow());
}

std::string FileListBox::nameAt(int row) const {
    // names_ has exactly one entry per row, so its size is the bound for a row.
    if (row < 0 || row >= static_cast<int>(names_.size())) return {};
    return names_[static_cast<std::size_t>(row)];
}

std::string FileListBox::fullPathAt(int row) const {
    if (row < 0 || row >= static_cast<int>(names_.size())) return {};
    return AddBackslash(path_) + names_[static_cast<std::size_t>(row)];
}

std::string FileListBox::selectedFullPath() const {
    return fullPathAt(selectedRow());
}

int FileListBox::selectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // The list is in single-selection mode, so the front item is the only selected one.
    return selected.isEmpty() ? -1 : row(selected.front());
}

int FileListBox::rowOfName(const std::string& name) const {
    // Linear search for exact bytes; the first matching row wins, -1 when none does.
    for (std::size_t row = 0; row < names_.size(); ++row) {
        if (names_[row] == name) return static_cast<int>(row);
    }
    return -1;
}

void FileListBox::fill(std::vector<ShownName> entries) {
    // filling_ stays set until fill returns, so the selection changes from clear() and
    // selectionModel()->clear() never become click().
    QScopedValueRollback<bool> quiet(filling_, true);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    names_.clear();
    names_.reserve(entries.size());
    for (ShownName& entry : entries) {
        texts.append(std::move(entry.text));
        names_.push_back(std::move(entry.bytes));
    }
    // clear() comes only after texts and names_ are built, so the rows and names_ change together.
    clear();
    addItems(texts);  // one insertion for the whole list
    // Clearing the selection model also drops the current index, so after fill no row is current
    // and none is selected.
    selectionModel()->clear();
}

// The disk changed under the folder shown: list it again, keeping the selection on its
// file while that file is there. Nothing is raised: the path is the same, and a selection
// that goes with its file selects nothing else.
void FileListBox::followDisk() {
    if (path_.empty()) return;
    std::vector<ShownName> entries = listMatching();
    // The new listing is compared with names_ byte for byte, row by row; an identical listing
    // returns early, leaving rows, selection and scroll untouched.
    bool same = entries.size() == names_.size();
    for (std::size_t row = 0; same && row < entries.size(); ++row) {
        same = entries[row].bytes == names_[row];
    }
    if (same) return;
    // The selected name, the current row's name and the scroll position are taken before fill
    // wipes all three.
    const std::string selected = fileName();
    const std::string current = nameAt(currentRow());
    const int scrolled = verticalScrollBar()->value();
    fill(std::move(entries));
    // A second rollback, because the setCurrentRow calls below also change the selection and must
    // not raise click().
    QScopedValueRollback<bool> quiet(filling_, true);
    const int currentAgain = rowOfName(current);
    // NoUpdate moves the current row without touching the selection, so the keyboard position
    // comes back even when nothing was selected.
    if (currentAgain >= 0) setCurrentRow(currentAgain, QItemSelectionModel::NoUpdate);
    const int selectedAgain = rowOfName(selected);
    if (!selected.empty() && selectedAgain >= 0) {
        setCurrentRow(selectedAgain, QItemSelectionModel::ClearAndSelect);
    }
    // Restored last, since setCurrentRow may have scrolled to bring its row into view.
    verticalScrollBar()->setValue(scrolled);
}

void FileListBox::reportSelection() {
    // A selection that became empty raises nothing; only a selection holding an entry raises
    // click().
    if (!filling_ && !selectedItems().isEmpty()) emit click();
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool nothingSelected = selectedItems().isEmpty();
    // Enter with nothing selected falls through to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !nothingSelected) {
        emit dblClick();
        event->accept();
        return;
    }
    // The view may hold a current row without selecting it (it does so on gaining focus);
    // the first arrow key then selects that row instead of stepping past it.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && nothingSelected && count() > 0) {
        // After fill no row is current, so currentRow() is -1 and the first Down or Up selects row
        // 0.
        setCurrentRow(currentRow() >= 0 ? currentRow() : 0, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The hit test runs before the base handler; a double click on empty space below the entries
    // raises no dblClick().
    const bool onEntry = itemAt(event->position().toPoint()) != nullptr;
    QListWidget::mouseDoubleClickEvent(event);
    if (onEntry) emit dblClick();
}

QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    // An emptied selection would leave the window's file name blank behind the user's back.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    const bool unselects =
        flags.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    // Ctrl+click on the selected row arrives as Toggle or Deselect and is dropped; a Toggle on an
    // unselected row still passes, since it selects.
    if (unselects && selectionModel()->isSelected(index)) return QItemSelectionModel::NoUpdate;
    return flags;
}

}  // namespace tonelark
