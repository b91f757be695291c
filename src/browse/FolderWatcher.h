#pragma once

#include <QObject>
#include <QTimer>
#include <string>

class QFileSystemWatcher;
class QSocketNotifier;

namespace tonelark {

// Watches one folder for entries created, deleted or renamed in it and reports them as
// one contentsChanged() a moment after the first change, so a list re-reads the folder
// once for a burst of changes (a copy of many files), not once per file. On Linux it watches
// through inotify by the folder's exact bytes (Qt's watcher converts paths through text, which
// loses names that are not valid UTF-8); elsewhere through QFileSystemWatcher.
class FolderWatcher : public QObject {
    Q_OBJECT
  public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Watches `folder` instead of the folder watched so far; empty stops watching.
    void watch(const std::string& folder);

    // How long after the first change of a burst the report waits.
    static constexpr int kSettleMs = 100;

  signals:
    void contentsChanged();

  private:
    void readEvents();

    std::string folder_;
    QTimer settle_;
#ifdef __linux__
    int inotifyFd_ = -1;
    int watch_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#else
    QFileSystemWatcher* watcher_ = nullptr;
#endif
};

}  // namespace tonelark
