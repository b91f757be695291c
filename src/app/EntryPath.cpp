/*
 * An entry's full path as file-name bytes: the list's folder, a backslash, then the entry's text.
 */
#include "EntryPath.h"

#include <QFile>
#include <QListWidgetItem>

#include "AddBackslashQString.h"
#include "FileListBox.h"

namespace tonelark {

QByteArray entryPathBytes(const FileListBox& list, const QListWidgetItem& entry) {
    return QFile::encodeName(AddBackslash(list.Path()) + entry.text());
}

}  // namespace tonelark
