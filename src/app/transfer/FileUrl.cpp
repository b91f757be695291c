#include "app/transfer/FileUrl.h"

namespace tonelark {

namespace {

const QByteArray kScheme = QByteArrayLiteral("file:");

}  // namespace

QByteArray fileUrlOf(const QByteArray& path) {
    return QByteArrayLiteral("file://") + path.toPercentEncoding(QByteArrayLiteral("/"));
}

std::optional<QByteArray> pathOfFileUrl(const QByteArray& url) {
    if (url.left(kScheme.size()).toLower() != kScheme) return {};
    QByteArray rest = url.mid(kScheme.size());
    if (rest.startsWith("//")) {
        const qsizetype pathStart = rest.indexOf('/', 2);
        if (pathStart < 0) return {};
        const QByteArray host = rest.mid(2, pathStart - 2).toLower();
        if (!host.isEmpty() && host != "localhost") return {};
        rest = rest.mid(pathStart);
    }
    if (!rest.startsWith('/')) return {};
    // A query or fragment has no place in a file's name.
    if (rest.contains('?') || rest.contains('#')) return {};
    const QByteArray path = QByteArray::fromPercentEncoding(rest);
    // No file system call can take a name with a NUL in it: it would name another file.
    if (path.contains('\0')) return {};
    return path;
}

QByteArrayList urlsOfUriList(const QByteArray& uriList) {
    QByteArrayList urls;
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray url = line.trimmed();
        if (!url.isEmpty() && !url.startsWith('#')) urls.append(url);
    }
    return urls;
}

}  // namespace tonelark
