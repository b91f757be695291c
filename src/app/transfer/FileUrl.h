#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <optional>

namespace tonelark {

// file:// URLs built from, and read back to, the exact bytes of a path. A name that is not
// valid UTF-8 survives byte for byte: every byte outside the unreserved characters and
// the slash is percent-encoded as it is, never re-encoded from displayed text.

// "file:///music/a%20b.wav" for "/music/a b.wav". `path` is absolute.
QByteArray fileUrlOf(const QByteArray& path);

// The path bytes of a local file URL ("file:///p", "file://localhost/p", "file:/p");
// nothing for any other URL, and nothing for a path holding an encoded NUL byte.
std::optional<QByteArray> pathOfFileUrl(const QByteArray& url);

// The URLs of a "text/uri-list": one a line, comment lines and blank lines left out.
QByteArrayList urlsOfUriList(const QByteArray& uriList);

}  // namespace tonelark
