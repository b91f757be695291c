#include "app/find/StarredFiles.h"

#include <algorithm>
#include <utility>

#include "library/Favourites.h"

namespace tonelark {

// The database, opened by the first work that needs it.
struct StarredFiles::Store {
    std::string folder;
    std::unique_ptr<Favourites> favourites;

    Favourites& open() {
        if (!favourites) favourites = std::make_unique<Favourites>(folder);
        return *favourites;
    }
};

StarredFiles::StarredFiles(std::string folder) : store_(std::make_shared<Store>()) {
    store_->folder = std::move(folder);
}

StarredFiles::~StarredFiles() {
    // Closing writes the journal back into the file: not on the window's thread either.
    work_.start([store = store_] { store->favourites.reset(); });
}

void StarredFiles::refresh() {
    const std::uint64_t serial = toggles_;
    const bool started = work_.start<Read>(
        [store = store_] {
            Favourites& favourites = store->open();
            return Read{favourites.all(), favourites.state() == Favourites::State::inMemory};
        },
        [this, serial](Read& read) { take(read, serial); });
    if (started || loaded_) return;
    // No thread to read them on: starring lasts for this run.
    Read none;
    none.inMemory = true;
    take(none, serial);
}

// The read shows every star written before it was asked for; those given since are kept.
void StarredFiles::take(Read& read, std::uint64_t serial) {
    std::erase_if(unread_, [serial](const Toggle& toggle) { return toggle.serial <= serial; });
    order_ = std::move(read.paths);
    paths_ = std::unordered_set<std::string>(order_.begin(), order_.end());
    for (const Toggle& toggle : unread_) set(toggle.path, toggle.starred);
    loaded_ = true;
    inMemory_ = read.inMemory;
    emit changed();
}

bool StarredFiles::starred(const std::string& path) const {
    return paths_.count(path) != 0;
}

bool StarredFiles::toggle(const std::string& path) {
    const bool now = !starred(path);
    set(path, now);
    unread_.push_back({++toggles_, path, now});
    // As it is now rather than flipped: another Tonelark may have flipped it meanwhile.
    work_.start([store = store_, path, now] {
        Favourites& favourites = store->open();
        if (favourites.starred(path) != now) favourites.toggle(path);
    });
    return now;
}

void StarredFiles::set(const std::string& path, bool starred) {
    if (starred) {
        if (paths_.insert(path).second) order_.push_back(path);
    } else if (paths_.erase(path) != 0) {
        order_.erase(std::find(order_.begin(), order_.end(), path));
    }
}

}  // namespace tonelark
