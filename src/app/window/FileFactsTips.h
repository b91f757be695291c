#pragma once

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "app/transfer/EntryPath.h"

class QAbstractItemView;
class QWidget;

namespace tonelark {

class FileListBox;
class OffThreadWork;

// A tooltip over each entry of the file list with the file's facts (rate, sample kind,
// channels, length, size), read from the file's header.
//
// The header is read on a thread of its own, so a slow or hung file system never blocks
// the window: the tip appears when the reading is done, if the mouse still rests on that
// entry. One reading runs at a time; an entry hovered meanwhile is read next (only the
// latest one), and a reading that never returns only keeps further tips from appearing.
// Lives as a child of the list.
class FileFactsTips : public QObject {
    Q_OBJECT
  public:
    // Gives the facts' text for a file's path; runs on the reading thread.
    using Describe = std::function<QString(const QByteArray& path)>;

    explicit FileFactsTips(FileListBox* list);
    // The same for any list of files: `pathAt` gives an entry's path.
    FileFactsTips(QAbstractItemView* list, EntryPathAt pathAt);
    ~FileFactsTips() override;

    // Tests stand in a file system of their own.
    void setDescribe(Describe describe) { describe_ = std::move(describe); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ask(const QPoint& at, const QPoint& globalAt);
    void startReading(const QByteArray& path);
    void takeFacts(const QByteArray& path, const QString& text);

    QAbstractItemView* list_;
    EntryPathAt pathAt_;
    QWidget* viewport_;
    Describe describe_;
    std::unique_ptr<OffThreadWork> reader_;
    // The entry whose facts are wanted, and where the mouse rested on it.
    QByteArray wanted_;
    QPoint wantedAt_;
    bool reading_ = false;
};

}  // namespace tonelark
