#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/background/OrderedWork.h"

namespace tonelark {

// The favourites as both lists ask them, on the window's thread: which paths are starred
// (asked at every paint), and starring. The window never waits for their database (its
// folder may be on a share that stopped answering): the starred paths are read into memory
// off the window's thread, everything is answered from memory, and a star is written
// behind the window's back, one write after another in the order they were asked for.
class StarredFiles : public QObject {
    Q_OBJECT
  public:
    explicit StarredFiles(std::string folder);
    // Closes the database off the window's thread, after the writes still waiting.
    ~StarredFiles() override;

    // Reads the favourites afresh, off the window's thread: the first time, and whenever
    // another Tonelark may have starred files meanwhile. changed() follows. Nothing is read
    // before it is first called, so that a start that never needs them opens nothing.
    void refresh();
    // True once they have been read: until then nothing is starred.
    bool loaded() const { return loaded_; }

    bool starred(const std::string& path) const;
    // Stars or unstars at once; the database follows. Gives whether the file is starred now.
    bool toggle(const std::string& path);
    // In the order they were starred.
    std::vector<std::string> all() const { return order_; }
    // The favourites' file could not be used: they last for this run only. Known once
    // they have been read.
    bool inMemory() const { return inMemory_; }

  signals:
    // The favourites were read: stars may have come or gone.
    void changed();

  private:
    struct Store;
    struct Read {
        std::vector<std::string> paths;
        bool inMemory = false;
    };
    // A star given or taken here that the last read may not show yet.
    struct Toggle {
        std::uint64_t serial = 0;
        std::string path;
        bool starred = false;
    };

    void take(Read& read, std::uint64_t serial);
    void set(const std::string& path, bool starred);

    std::shared_ptr<Store> store_;  // used on the work's thread only
    std::vector<std::string> order_;
    std::unordered_set<std::string> paths_;
    bool loaded_ = false;
    bool inMemory_ = false;
    std::uint64_t toggles_ = 0;
    std::vector<Toggle> unread_;
    OrderedWork work_{this};
};

}  // namespace tonelark
