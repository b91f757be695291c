#pragma once

#include <QByteArray>
#include <QMimeData>
#include <memory>

namespace tonelark {

// What a file dragged out of the window offers other programs: "text/uri-list" holding
// one file:// URL of `path` (its exact bytes, percent-encoded), and the path as plain
// text. A file manager copies the file, an audio editor imports it.
std::unique_ptr<QMimeData> makeFileDragData(const QByteArray& path);

}  // namespace tonelark
