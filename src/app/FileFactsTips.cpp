#include "app/FileFactsTips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/EntryPath.h"
#include "browse/FileListBox.h"
#include "sound/SoundFileChoice.h"

namespace tonelark {

// Where a reading thread hands its result back. The thread may outlive the tips (a read
// that hangs); the owner is cleared under the lock before the tips go.
struct FileFactsTips::Mailbox {
    std::mutex lock;
    FileFactsTips* owner = nullptr;
};

FileFactsTips::FileFactsTips(FileListBox* list)
    : QObject(list),
      list_(list),
      viewport_(list->viewport()),
      describe_([](const QByteArray& path) {
          return QString::fromStdString(describeSoundFile(path.toStdString()));
      }),
      mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->owner = this;
    viewport_->installEventFilter(this);
}

FileFactsTips::~FileFactsTips() {
    const std::lock_guard<std::mutex> guard(mailbox_->lock);
    mailbox_->owner = nullptr;
}

bool FileFactsTips::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the viewport also reports events while the list is being
    // torn down, when the list may no longer be asked anything.
    if (watched != viewport_) return false;
    if (event->type() == QEvent::ToolTip) {
        const auto& help = *static_cast<QHelpEvent*>(event);
        ask(help.pos(), help.globalPos());
        return true;
    }
    if (event->type() == QEvent::Leave) wanted_.clear();
    return false;
}

void FileFactsTips::ask(const QPoint& at, const QPoint& globalAt) {
    const QListWidgetItem* entry = list_->itemAt(at);
    if (entry == nullptr) {
        wanted_.clear();
        QToolTip::hideText();
        return;
    }
    wanted_ = entryPathBytes(*list_, *entry);
    wantedAt_ = globalAt;
    if (!reading_) startReading(wanted_);
}

void FileFactsTips::startReading(const QByteArray& path) {
    auto read = [mailbox = mailbox_, describe = describe_, path] {
        const QString text = describe(path);
        const std::lock_guard<std::mutex> guard(mailbox->lock);
        if (FileFactsTips* owner = mailbox->owner) {
            QMetaObject::invokeMethod(
                owner, [owner, path, text] { owner->takeFacts(path, text); }, Qt::QueuedConnection);
        }
    };
    try {
        std::thread(std::move(read)).detach();
        reading_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: no tip this time; the next hover tries again.
    }
}

void FileFactsTips::takeFacts(const QByteArray& path, const QString& text) {
    reading_ = false;
    if (wanted_.isEmpty()) return;
    if (wanted_ != path) {
        startReading(wanted_);
        return;
    }
    wanted_.clear();
    // The list may have moved on (another folder, scrolled) while the file was read.
    const QPoint at = viewport_->mapFromGlobal(wantedAt_);
    const QListWidgetItem* entry = list_->itemAt(at);
    if (entry == nullptr || entryPathBytes(*list_, *entry) != path) return;
    QToolTip::showText(wantedAt_, text, viewport_, list_->visualItemRect(entry));
}

}  // namespace tonelark
