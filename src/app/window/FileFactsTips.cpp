#include "app/window/FileFactsTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "app/background/OffThreadWork.h"
#include "app/language/TranslatedTexts.h"
#include "app/transfer/EntryPath.h"
#include "browse/FileListBox.h"
#include "sound/SoundFileChoice.h"

namespace tonelark {

FileFactsTips::FileFactsTips(FileListBox* list) : FileFactsTips(list, fileListPaths(*list)) {}

FileFactsTips::FileFactsTips(QAbstractItemView* list, EntryPathAt pathAt)
    : QObject(list),
      list_(list),
      pathAt_(std::move(pathAt)),
      viewport_(list->viewport()),
      describe_([](const QByteArray& path) {
          return TranslatedTexts::factsLine(describeSoundFile(path.toStdString()), QLocale());
      }),
      reader_(std::make_unique<OffThreadWork>(this)) {
    viewport_->installEventFilter(this);
}

FileFactsTips::~FileFactsTips() = default;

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
    const QModelIndex entry = list_->indexAt(at);
    if (!entry.isValid()) {
        wanted_.clear();
        QToolTip::hideText();
        return;
    }
    wanted_ = pathAt_(entry);
    wantedAt_ = globalAt;
    if (!reading_) startReading(wanted_);
}

void FileFactsTips::startReading(const QByteArray& path) {
    // No thread to be had: no tip this time; the next hover tries again.
    reading_ = reader_->start<QString>([describe = describe_, path] { return describe(path); },
                                       [this, path](QString& text) { takeFacts(path, text); });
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
    const QModelIndex entry = list_->indexAt(at);
    if (!entry.isValid() || pathAt_(entry) != path) return;
    QToolTip::showText(wantedAt_, text, viewport_, list_->visualRect(entry));
}

}  // namespace tonelark
