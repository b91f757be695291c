#pragma once

#include <QByteArray>

#include <functional>

class QListWidgetItem;
class QModelIndex;

namespace tonelark {

class FileListBox;

// The full path of an entry of the file list, as the bytes the file system takes: the
// list's folder and the entry's name. Dragging, dropping and the facts tooltip all take
// an entry's path from here.
QByteArray entryPathBytes(const FileListBox& list, const QListWidgetItem& entry);

// The full path of the entry at an index of a list of files (empty for none): what lets
// dragging out and the facts tooltip serve any list that shows files, Find's results too.
using EntryPathAt = std::function<QByteArray(const QModelIndex& index)>;
// The file list's.
EntryPathAt fileListPaths(const FileListBox& list);

}  // namespace tonelark
