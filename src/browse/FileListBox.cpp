#include "FileListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "FolderContents.h"
#include "FolderPath.h"
#include "NativeText.h"

namespace tonelark {

namespace {

const QString kPattern = QStringLiteral("*.wav");

}  // namespace

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent),
      pattern_(QRegularExpression::wildcardToRegularExpression(kPattern),
               QRegularExpression::CaseInsensitiveOption) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &FileListBox::reportSelection);
}

QString FileListBox::pattern() const {
    return kPattern;
}

QString FileListBox::path() const {
    return path_;
}

void FileListBox::setPath(const QString& folder) {
    const std::string target = NormalFolderPath(ToNativeText(folder));
    FolderContents contents;
    if (!target.empty()) contents.read(target);  // an unreadable folder simply lists nothing
    QStringList names;
    for (const std::string& file : contents.files()) {
        const QString name = FromNativeText(file);
        if (pattern_.match(name).hasMatch()) names.append(name);
    }
    SortNames(names);
    const QString path = FromNativeText(target);
    const bool changed = path != path_;
    path_ = path;
    fill(names);
    if (changed) emit pathChange();
}

int FileListBox::listCount() const {
    return count();
}

QString FileListBox::fileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void FileListBox::fill(const QStringList& names) {
    QScopedValueRollback<bool> quiet(filling_, true);
    clear();
    addItems(names);
    selectionModel()->clear();
}

void FileListBox::reportSelection() {
    if (!filling_ && !selectedItems().isEmpty()) emit click();
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool nothingSelected = selectedItems().isEmpty();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !nothingSelected) {
        emit dblClick();
        event->accept();
        return;
    }
    // The view may hold a current row without selecting it (it does so on gaining focus);
    // the first arrow key then selects that row instead of stepping past it.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && nothingSelected && count() > 0) {
        setCurrentRow(currentRow() >= 0 ? currentRow() : 0, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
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
    if (unselects && selectionModel()->isSelected(index)) return QItemSelectionModel::NoUpdate;
    return flags;
}

}  // namespace tonelark
