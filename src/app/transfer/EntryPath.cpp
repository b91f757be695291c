#include "app/transfer/EntryPath.h"

#include <QListWidgetItem>

#include "browse/FileListBox.h"

namespace tonelark {

QByteArray entryPathBytes(const FileListBox& list, const QListWidgetItem& entry) {
    return QByteArray::fromStdString(list.fullPathAt(list.row(&entry)));
}

}  // namespace tonelark
