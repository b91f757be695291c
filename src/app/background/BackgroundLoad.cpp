/*
 * Runs the loader off the window's thread through OffThreadWork into a fresh store, then on the
 * window's thread hands that store over, shows the held messages and calls finish_; a generation
 * counter bumped by start and drop makes the results of superseded loads be ignored.
 */
#include "app/background/BackgroundLoad.h"

#include <QWidget>

#include "app/dialogs/LoadMessageBox.h"
#include "sound/StoreHandover.h"

namespace tonelark {
namespace {

// Keeps the loader's messages until the window's thread can show them.
class HeldMessages : public LoadMessages {
  public:
    void showMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

}  // namespace

BackgroundLoad::BackgroundLoad(QWidget* window, SampleStore& store, Load load, Finish finish)
    : QObject(window),
      window_(window),
      store_(store),
      load_(std::move(load)),
      finish_(std::move(finish)) {}

// Clears the wait cursor when the window goes while a load is still running.
BackgroundLoad::~BackgroundLoad() {
    showBusy(false);
}

void BackgroundLoad::start(const std::string& path) {
    const unsigned generation = ++generation_;
    showBusy(true);
    std::shared_ptr<SampleStore> store = storeForLoading(store_);
    // Captures copies of the loader, path and store, never this, since the work may outlive the
    // object.
    std::function<Loaded()> work = [load = load_, path, store] {
        HeldMessages messages;
        load(*store, path, messages);
        return Loaded{path, store, std::move(messages.texts)};
    };
    auto deliver = [this, generation](Loaded& loaded) {
        if (generation == generation_) takeLoad(loaded);
    };
    if (work_.start<Loaded>(work, deliver)) return;
    // No thread to be had: load here, as the window would without one.
    Loaded loaded = work();
    takeLoad(loaded);
}

void BackgroundLoad::drop() {
    ++generation_;
    showBusy(false);
}

void BackgroundLoad::showBusy(bool busy) {
    // Repeated calls change nothing, so an unbusy call never unsets a cursor it did not set.
    if (busy == running_) return;
    running_ = busy;
    if (busy) {
        window_->setCursor(Qt::WaitCursor);
    } else {
        window_->unsetCursor();
    }
}

void BackgroundLoad::takeLoad(Loaded& loaded) {
    showBusy(false);
    handOverLoad(store_, *loaded.store, loaded.path);
    LoadMessageBox box(window_);
    for (const std::string& text : loaded.messages) box.showMessage(text);
    finish_(loaded.path);
}

}  // namespace tonelark
