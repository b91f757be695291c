/*
 * Turns an entry of the file list into its full path bytes through fullPathAt of the entry's row.
 */
#include "app/transfer/EntryPath.h"

#include <QListWidgetItem>

#include "browse/FileListBox.h"

namespace tonelark {

QByteArray entryPathBytes(const FileListBox& list, const QListWidgetItem& entry) {
    return QByteArray::fromStdString(list.fullPathAt(list.row(&entry)));
}

EntryPathAt fileListPaths(const FileListBox& list) {
    // An invalid index asks for row -1. The list is captured by reference, so it must outlive the
    // returned function.
    return [&list](const QModelIndex& index) {
        return QByteArray::fromStdString(list.fullPathAt(index.isValid() ? index.row() : -1));
    };
}

}  // namespace tonelark
