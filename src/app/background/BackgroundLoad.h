#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/background/OffThreadWork.h"
#include "sound/SampleStore.h"
#include "sound/WaveLoader.h"

class QWidget;

namespace tonelark {

// Loads the selected file into the sample store off the window's thread, so that a slow or
// hung file system never freezes the window. The busy cursor shows over the window while
// a load runs (the window's own cursor: the application's override cursors belong to
// drags and message boxes, which may come and go meanwhile).
//
// The file is read into a store of its own; when it is done, on the window's thread, the
// result is handed over to the window's store, the load's message (if any) is shown in the
// loader's message box, and the window's finishing step runs. The user sees what a load
// straight into the store showed, in the same order. A later load, or drop(), supersedes
// one that has not finished: its result is thrown away; a read that hangs keeps only its
// own thread. Lives as a child of the window.
class BackgroundLoad : public QObject {
    Q_OBJECT
  public:
    // Fills `store` from the file at `path`, reporting a failure through `messages`. Runs
    // off the window's thread, so it may touch nothing but its arguments.
    using Load =
        std::function<void(SampleStore& store, const std::string& path, LoadMessages& messages)>;
    // What the window does after the hand-over and the message: reset the range, draw,
    // remember the path the load was started for.
    using Finish = std::function<void(const std::string& path)>;

    BackgroundLoad(QWidget* window, SampleStore& store, Load load, Finish finish);
    ~BackgroundLoad() override;

    // Starts loading the file at `path`, superseding any load still running.
    void start(const std::string& path);
    // Forgets the load still running, if any: nothing of it will reach the window.
    void drop();
    bool running() const { return running_; }

    // Tests stand in a file system of their own.
    void setLoad(Load load) { load_ = std::move(load); }

  private:
    struct Loaded {
        std::string path;
        std::shared_ptr<SampleStore> store;
        std::vector<std::string> messages;
    };

    void takeLoad(Loaded& loaded);
    void showBusy(bool busy);

    QWidget* window_;
    SampleStore& store_;
    Load load_;
    Finish finish_;
    bool running_ = false;
    // Tells the running load from those it superseded.
    unsigned generation_ = 0;
    OffThreadWork work_{this};
};

}  // namespace tonelark
