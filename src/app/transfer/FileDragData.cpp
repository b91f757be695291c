#include "app/transfer/FileDragData.h"

#include <QFile>

#include "app/transfer/FileUrl.h"

namespace tonelark {

std::unique_ptr<QMimeData> makeFileDragData(const QByteArray& path) {
    auto data = std::make_unique<QMimeData>();
    // Lines of a URI list end with CR LF.
    data->setData(QStringLiteral("text/uri-list"), fileUrlOf(path) + "\r\n");
    // Text cannot carry bytes that are not characters; the URL above does.
    data->setText(QFile::decodeName(path));
    return data;
}

}  // namespace tonelark
