#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "../transfer/WindowTransferTest.h"
#include "app/background/BackgroundLoad.h"
#include "platform/DiskFileOpener.h"
#include "support/ModalAnswerer.h"

namespace tonelark {
namespace {

// A file system whose reads of one file wait until the test opens the gate, as a hung
// network share does; other files read at once.
struct ReadGate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int held = 0;           // reads waiting now
    int loadsReturned = 0;  // loads of any file that have come back

    void pass() {
        std::unique_lock<std::mutex> guard(lock);
        ++held;
        changed.notify_all();
        changed.wait(guard, [this] { return open; });
        --held;
    }
    void release() {
        const std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
    int heldNow() {
        const std::lock_guard<std::mutex> guard(lock);
        return held;
    }
    int returned() {
        const std::lock_guard<std::mutex> guard(lock);
        return loadsReturned;
    }
};

class GatedSource : public ByteSource {
  public:
    GatedSource(std::unique_ptr<ByteSource> disk, std::shared_ptr<ReadGate> gate)
        : disk_(std::move(disk)), gate_(std::move(gate)) {}
    std::uint64_t size() const override { return disk_->size(); }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        gate_->pass();
        return disk_->readAt(offset, dest, count);
    }
    std::int32_t close() override { return disk_->close(); }

  private:
    std::unique_ptr<ByteSource> disk_;
    std::shared_ptr<ReadGate> gate_;
};

class GatedOpener : public FileOpener {
  public:
    GatedOpener(std::shared_ptr<ReadGate> gate, std::string heldPath)
        : gate_(std::move(gate)), heldPath_(std::move(heldPath)) {}
    std::unique_ptr<ByteSource> open(const std::string& path,
                                     std::int32_t& errorCode) const override {
        auto source = DiskFileOpener().open(path, errorCode);
        if (!source || path != heldPath_) return source;
        return std::make_unique<GatedSource>(std::move(source), gate_);
    }

  private:
    std::shared_ptr<ReadGate> gate_;
    std::string heldPath_;
};

class BackgroundLoadTest : public WindowTransferTest {
  protected:
    // The window, loading through a file system that holds the reads of `heldName`.
    std::unique_ptr<frmPlay> startHolding(const QString& heldName) {
        auto w = start();
        w->findChild<BackgroundLoad*>()->setLoad(
            [gate = gate, held = bytesOf(music + "/" + heldName)](
                SampleStore& store, const std::string& path, LoadMessages& messages) {
                LoadWaveFile(store, path, messages, GatedOpener(gate, held));
                const std::lock_guard<std::mutex> guard(gate->lock);
                ++gate->loadsReturned;
            });
        return w;
    }

    // Lets the held reads go and waits until they have come back, and for long enough
    // after that for a result they post to have arrived.
    void releaseHeldLoads(int loadsBefore) {
        gate->release();
        EXPECT_TRUE(eventually([&] { return gate->returned() > loadsBefore; }));
        QTest::qWait(100);
    }

    static bool busyCursorShown(const frmPlay& w) {
        return w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() == Qt::WaitCursor;
    }

    void TearDown() override {
        gate->release();  // no reading thread is left waiting on the test
        WindowTransferTest::TearDown();
    }

    std::shared_ptr<ReadGate> gate = std::make_shared<ReadGate>();
};

TEST_F(BackgroundLoadTest, AHungReadNeverBlocksTheWindowAndALaterSelectionSupersedesIt) {
    auto w = startHolding("a.wav");
    w->File1->setCurrentRow(0);  // a.wav: returns while its read hangs
    ASSERT_TRUE(eventually([&] { return gate->heldNow() == 1; }));
    EXPECT_TRUE(busyCursorShown(*w));
    EXPECT_FALSE(w->sampleStore().bLoaded);
    EXPECT_EQ(w->sLastFile, "");
    EXPECT_EQ(greenPixels(*w->waveForm), 0);
    EXPECT_TRUE(w->cmdPlay->isEnabled());

    // The window answers meanwhile: an option, Stop, and another selection.
    w->mnuOptionsLoop->trigger();
    EXPECT_TRUE(w->bLoop);
    w->cmdStop->click();
    EXPECT_EQ(plays.back(), "");
    w->File1->setCurrentRow(1);  // b.wav reads at once
    ASSERT_TRUE(loadFinished(*w));
    EXPECT_FALSE(busyCursorShown(*w));
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/b.wav"));
    EXPECT_TRUE(w->sampleStore().bLoaded);
    const QImage drawnB = w->waveForm->image();
    EXPECT_GT(greenPixels(*w->waveForm), 0);

    // The hung read comes back at last: its file is no longer wanted.
    const int returned = gate->returned();
    releaseHeldLoads(returned);
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/b.wav"));
    EXPECT_EQ(w->waveForm->image(), drawnB);
    EXPECT_FALSE(busyCursorShown(*w));
}

// Once a slow read comes back, the user sees what the load on the window's thread showed:
// the store, the message with its text, the picture, Play and the remembered file, the
// message before the drawing and the remembering.
TEST_F(BackgroundLoadTest, ASlowLoadEndsAsTheLoadOnTheWindowsThreadDid) {
    struct Case {
        const char* name;
        int row;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {"a WAV file", 0, ""},
        {"not a WAV file", 2, "Not a wave file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the window shows after a load that was not held, from the same start.
        auto reference = start();
        reference->File1->setCurrentRow(1);
        ASSERT_TRUE(loadFinished(*reference));
        {
            ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Ok)});
            reference->File1->setCurrentRow(c.row);
            ASSERT_TRUE(loadFinished(*reference));
        }

        gate = std::make_shared<ReadGate>();
        const QString name = reference->File1->item(c.row)->text();
        auto w = startHolding(name);
        w->File1->setCurrentRow(1);
        ASSERT_TRUE(loadFinished(*w));
        const QImage before = w->waveForm->image();
        const std::string lastBefore = w->sLastFile;

        std::string lastAtMessage;
        QImage pictureAtMessage;
        ModalAnswerer answerer({[&](QWidget* box) {
            lastAtMessage = w->sLastFile;
            pictureAtMessage = w->waveForm->image();
            ModalAnswerer::press(QMessageBox::Ok)(box);
        }});
        w->File1->setCurrentRow(c.row);
        ASSERT_TRUE(eventually([&] { return gate->heldNow() == 1; }));
        QTest::qWait(50);
        EXPECT_EQ(answerer.count(), 0);  // nothing shows while the file is read
        EXPECT_EQ(w->sLastFile, lastBefore);

        gate->release();
        ASSERT_TRUE(loadFinished(*w));
        EXPECT_EQ(answerer.count(), *c.message == '\0' ? 0 : 1);
        if (answerer.count() == 1) {
            EXPECT_EQ(answerer.seen()[0].text, c.message);
            EXPECT_EQ(answerer.seen()[0].title, "Tonelark");
            EXPECT_EQ(lastAtMessage, lastBefore);
            EXPECT_EQ(pictureAtMessage, before);
        }
        EXPECT_EQ(w->sLastFile, reference->sLastFile);
        EXPECT_EQ(w->sampleStore().bLoaded, reference->sampleStore().bLoaded);
        EXPECT_EQ(w->sampleStore().lTotalFrames, reference->sampleStore().lTotalFrames);
        EXPECT_EQ(w->sampleStore().lEndFrame, reference->sampleStore().lEndFrame);
        EXPECT_EQ(w->cmdPlay->isEnabled(), reference->cmdPlay->isEnabled());
        EXPECT_EQ(w->waveForm->image(), reference->waveForm->image());
        EXPECT_FALSE(busyCursorShown(*w));
    }
}

// A file still loading when the user opens another folder is not drawn on the strip that
// the move cleared, and is not remembered.
TEST_F(BackgroundLoadTest, AFolderChangeDropsALoadStillRunning) {
    auto w = startHolding("a.wav");
    w->File1->setCurrentRow(0);
    ASSERT_TRUE(eventually([&] { return gate->heldNow() == 1; }));
    w->Dir1->setPath(bytesOf(other));
    EXPECT_FALSE(busyCursorShown(*w));
    releaseHeldLoads(0);
    EXPECT_EQ(greenPixels(*w->waveForm), 0);
    EXPECT_EQ(w->sLastFile, "");
    EXPECT_FALSE(w->sampleStore().bLoaded);
}

TEST_F(BackgroundLoadTest, AWindowClosedWhileAReadHangsLeavesNothingBehind) {
    auto w = startHolding("a.wav");
    w->File1->setCurrentRow(0);
    ASSERT_TRUE(eventually([&] { return gate->heldNow() == 1; }));
    w.reset();
    releaseHeldLoads(0);  // the result has no window to go to
}

}  // namespace
}  // namespace tonelark
