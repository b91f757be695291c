#include "app/transfer/WindowDropTarget.h"

#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "app/transfer/EntryPath.h"
#include "app/transfer/FileUrl.h"
#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "browse/DriveListBox.h"
#include "browse/FileListBox.h"
#include "browse/ListedFileRule.h"

namespace tonelark {

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

QByteArray uriListOf(const QMimeData& data) {
    if (data.hasFormat(kUriList)) return data.data(kUriList);
    QByteArray list;  // a platform that offers URLs under another name
    for (const QUrl& url : data.urls()) list += url.toEncoded() + "\r\n";
    return list;
}

QByteArray lastPartOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Dropping never takes the file away from its owner: a copy, or a link when the source
// offers no copy; a drag that offers only a move is refused.
bool acceptAction(QDropEvent& event) {
    const Qt::DropActions possible = event.possibleActions();
    if (possible & Qt::CopyAction) {
        event.setDropAction(Qt::CopyAction);
    } else if (possible & Qt::LinkAction) {
        event.setDropAction(Qt::LinkAction);
    } else {
        return false;
    }
    event.accept();
    return true;
}

}  // namespace

WindowDropTarget::WindowDropTarget(frmPlay* window) : QObject(window), window_(window) {
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
}

WindowDropTarget::Dropped WindowDropTarget::classify(const QMimeData& data,
                                                     const ListedFileRule& listed) {
    const QByteArrayList urls = urlsOfUriList(uriListOf(data));
    if (urls.size() != 1) return {};
    const std::optional<QByteArray> path = pathOfFileUrl(urls.front());
    if (!path) return {};
    return classifyPath(*path, listed);
}

WindowDropTarget::Dropped WindowDropTarget::classifyPath(const QByteArray& path,
                                                         const ListedFileRule& listed) {
    std::error_code error;
    const auto status = std::filesystem::status(path.toStdString(), error);
    if (error) return {};
    if (std::filesystem::is_directory(status)) return {Kind::folder, path};
    const bool named = listed.matches(lastPartOf(path).toStdString());
    if (std::filesystem::is_regular_file(status) && named) return {Kind::waveFile, path};
    return {};
}

bool WindowDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto& drop = *static_cast<QDropEvent*>(event);
    // A move keeps what the drag offered on entering: asking another program for its data
    // at every move of the mouse costs a round trip each.
    if (type != QEvent::DragMove) entered_ = classify(*drop.mimeData(), window_->File1->rule());
    const Dropped dropped = entered_;
    if (dropped.kind == Kind::nothing || !acceptAction(drop)) {
        drop.ignore();
        return true;
    }
    if (type == QEvent::Drop) {
        // Opened once the drop has been answered: a load failure's message box must not
        // keep the program the file came from waiting for the end of its drag.
        QMetaObject::invokeMethod(
            this, [this, dropped] { open(dropped); }, Qt::QueuedConnection);
    }
    return true;
}

bool WindowDropTarget::open(const Dropped& dropped) {
    switch (dropped.kind) {
        case Kind::folder:
            return openFolder(dropped.path);
        case Kind::waveFile:
            if (!openFolder(folderOf(dropped.path))) return false;
            selectFile(lastPartOf(dropped.path));
            // The file drawn last (a result of Find, say) is selected without a load.
            window_->drawAgainIfDrawnLast(dropped.path.toStdString());
            return true;
        case Kind::nothing:
            break;
    }
    return false;
}

bool WindowDropTarget::openFolder(const QByteArray& folder) {
    const QString failure = window_->Dir1->setPath(folder.toStdString());
    if (!failure.isEmpty()) {
        QMessageBox::warning(window_, QStringLiteral("Tonelark"), failure);
        return false;
    }
    return true;
}

void WindowDropTarget::selectFile(const QByteArray& name) {
    FileListBox& list = *window_->File1;
    for (int row = 0; row < list.count(); ++row) {
        if (lastPartOf(entryPathBytes(list, *list.item(row))) == name) {
            list.setCurrentRow(row);
            list.setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace tonelark
