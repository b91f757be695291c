/*
 * Checks the main play window, frmPlay, by driving its widgets against temporary volumes full of
 * WAV fixtures. MainWindowTest lays out volumes A, B and a missing one, writes the sound files and
 * clears stored settings in SetUp. start() then builds a window whose services record play and
 * end-program requests instead of acting on them. Each request keeps the loaded flag and last file
 * as they were at the call. StallingFolderReader holds one folder's listing until released, so a
 * test can show that the window keeps answering while a look at a folder hangs. The tests cover
 * layout, menus, the choice of start-up folder, drive errors, loading and drawing, options, focus,
 * byte-exact names, long paths and changes on disk.
 */
#include "app/window/frmPlay.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../ClickAnswer.h"
#include "../WindowTestFiles.h"
#include "app/settings/DefaultPathSetting.h"
#include "browse/DirListBox.h"
#include "browse/DisplayName.h"
#include "browse/DriveListBox.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "support/ModalAnswerer.h"
#include "support/RefusingFolderReader.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using namespace std::chrono_literals;

// Tells whether the folder `stalled` can be listed only once the test lets it, as the root
// of a share that stopped answering does; other folders answer at once. Waits 20 s at most,
// so that a window that waits for it fails the test rather than hanging it.
class StallingFolderReader : public RefusingFolderReader {
  public:
    explicit StallingFolderReader(std::string stalled) : stalled_(std::move(stalled)) {}

    // For the stalled folder, records when the look began and wakes any waitingSince() caller. It
    // then blocks, for at most 20 s, until release(). since_ is cleared after the wait, so
    // waitingSince() reports only a look that is still hanging. Every folder, stalled or not, ends
    // in the base reader's answer, so refusals and listing counts still apply.
    bool canList(const std::string& folder) override {
        if (folder == stalled_) {
            std::unique_lock<std::mutex> guard(lock_);
            since_ = std::chrono::steady_clock::now();
            changed_.notify_all();
            // The predicate covers spurious wakeups and a release() that came before the wait.
            // released_ stays true, so once released, every later look at the stalled folder
            // passes straight through.
            changed_.wait_for(guard, 20s, [this] { return released_; });
            since_.reset();
        }
        return RefusingFolderReader::canList(folder);
    }

    // When a look at the stalled folder began, while it waits; empty when none waits
    // within `limit`.
    std::optional<std::chrono::steady_clock::time_point> waitingSince(
        std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> guard(lock_);
        // Returns as soon as a look is hanging, or after `limit` with an empty result. The value
        // is read under the lock, so it is consistent with canList's own updates.
        changed_.wait_for(guard, limit, [this] { return since_.has_value(); });
        return since_;
    }
    void release() {
        // Setting the flag under the lock before notifying means a waiter checking its predicate
        // cannot miss the release.
        const std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    const std::string stalled_;
    // lock_ guards since_ and released_; changed_ is notified when a look starts and when the
    // release comes.
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> since_;
    bool released_ = false;
};

// One recorded playSound call. The last two fields snapshot the window at the moment of the call,
// which lets tests see whether a play came before its file was loaded.
struct PlayRequest {
    std::string name;
    std::uint32_t flags;
    bool loadedAtRequest;
    std::string lastFileAtRequest;
};

// Two volumes, A and B, with a folder of WAV files on each, a folder without any, and a
// program folder; a third volume whose root is missing, for the drive recovery.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString root = QFile::decodeName(QByteArray::fromStdString(tmp_.string()));
        volA = root + "/volA";
        volB = root + "/volB";
        volGone = root + "/volGone";
        music = volA + "/music";
        empty = volA + "/empty";
        other = volB + "/other";
        program = volA + "/program";
        home = volB + "/home";
        // home is on volume B and program on volume A, so each service folder sits on a different
        // drive from some of the cases.
        for (const QString& dir : {music, empty, other, program, home}) QDir().mkpath(dir);

        // 200 frames each. The stereo left channel ramps from -10000 to 9000 in steps of 1000, the
        // right from 0 down to -18000. The mono 8-bit samples are (i*7) mod 256.
        std::vector<std::vector<std::int32_t>> stereo, mono;
        for (int i = 0; i < 200; ++i) {
            stereo.push_back({(i % 20) * 1000 - 10000, -(i % 10) * 2000});
            mono.push_back({(i * 7) % 256});
        }
        writeFile(music + "/a.wav", WavFixture::pcm(2, 16, stereo));
        writeFile(music + "/b.wav", WavFixture::pcm(1, 8, mono));
        // Ten bytes with no RIFF header, so it is listed as a WAV by name but fails to load.
        writeFile(music + "/bad.wav", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
        writeFile(other + "/c.wav", WavFixture::pcm(1, 8, mono));

        // volGone is offered as a volume but its root is never created, so choosing that drive
        // fails.
        volumes = std::make_shared<FixedVolumeSource>(std::vector<std::string>{
            volA.toStdString(), volB.toStdString(), volGone.toStdString()});
        // Settings persist between runs and tests, so they are cleared and each test writes only
        // the default folder it needs.
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
    }

    // The window after start-up, with play requests and the end of the program recorded.
    std::unique_ptr<frmPlay> start(bool load = true) {
        frmPlay::Services services;
        services.volumes = volumes;
        services.folders = folders;
        services.programFolder = bytesOf(program);
        services.homeFolder = bytesOf(home);
        services.musicFolder = bytesOf(music);
        services.endProgram = [this] { ++endRequests; };
        services.playSound = [this](const std::string& name, std::uint32_t flags) {
            // window_ is read here rather than captured, because the window is created after the
            // services are built. Returning true reports the play as accepted.
            requests.push_back({name, flags, window_->sampleStore().bLoaded, window_->sLastFile});
            return true;
        };
        auto window = std::make_unique<frmPlay>(services);
        // Kept raw so the recording lambda can reach the window that start() hands to the test.
        window_ = window.get();
        // With load false, Form_Load is skipped and no folder is shown; the
        // cancel-without-a-folder tests rely on this.
        if (load) window->Form_Load();
        return window;
    }

    static void select(frmPlay& w, const QString& name) { selectFile(w, name); }

    // Shortcuts and key clicks go to the focused widget of the active window, so these tests wait
    // until the window is both exposed and active.
    static void showActive(frmPlay& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    TempFolder tmp_;  // removed on bytes: some names here are not UTF-8
    QString volA, volB, volGone, music, empty, other, program, home;
    std::shared_ptr<FixedVolumeSource> volumes;
    // The default reader refuses nothing until a test fills its refused list, and it counts
    // listings for the tests that check them.
    std::shared_ptr<RefusingFolderReader> folders = std::make_shared<RefusingFolderReader>();
    std::vector<PlayRequest> requests;
    int endRequests = 0;
    frmPlay* window_ = nullptr;
};

TEST_F(MainWindowTest, LaysOutTheWindowInTwipsAtFifteenTwipsAPixel) {
    auto w = start();
    EXPECT_EQ(w->windowTitle(), "Tonelark");
    // 4695 / 15 = 313 and 4170 / 15 = 278 pixels.
    EXPECT_EQ(w->centralWidget()->size(), QSize(313, 278));  // 4695 x 4170 twips
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Placed {
        const char* name;
        QWidget* control;
        QRect pixels;
    };
    // HScroll1, HScroll2, cmdDummy and both labels start at x = 328 or beyond, past the 313-pixel
    // client width, so they lie outside the visible area.
    const Placed placed[] = {
        {"Drive1", w->Drive1, {8, 8, 153, 21}},
        {"Dir1", w->Dir1, {8, 32, 153, 126}},
        {"File1", w->File1, {168, 4, 137, 188}},
        {"HScroll1", w->HScroll1, {376, 172, 89, 17}},
        {"HScroll2", w->HScroll2, {376, 196, 89, 17}},
        {"cmdDummy", w->cmdDummy, {328, 136, 57, 25}},
        {"cmdPlay", w->cmdPlay, {8, 168, 73, 25}},
        {"cmdStop", w->cmdStop, {88, 168, 73, 25}},
        {"Label1", w->Label1, {328, 172, 41, 17}},
        {"Label2", w->Label2, {328, 196, 41, 17}},
        {"waveForm", w->waveForm, {8, 200, 297, 69}},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->geometry(), p.pixels);
    }
    EXPECT_EQ(w->Label1->text(), "start pos");
    EXPECT_EQ(w->Label2->text(), "end pos");
    EXPECT_EQ(w->cmdDummy->text(), "Dummy");
    EXPECT_FALSE(w->cmdPlay->isEnabled());
    EXPECT_TRUE(w->cmdStop->isEnabled());
    // Both bars run from 0 to 32767 in single steps and start at 0 before any file is loaded.
    for (QScrollBar* bar : {w->HScroll1, w->HScroll2}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 32767);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
        EXPECT_EQ(bar->value(), 0);
    }
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsShortcutsAndCheckMarks) {
    auto w = start();
    QStringList titles;
    for (QAction* title : w->menuBar()->actions()) titles << title->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Options", "&Help"}));

    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
        bool checkable;
        bool checked;
    };
    const Item items[] = {
        {w->mnuFileFind, "Find &Sounds...", QKeySequence("Ctrl+K"), false, false},
        {w->mnuFileClose, "E&xit", QKeySequence("Ctrl+X"), false, false},
        {w->mnuOptionsDefaultFolder, "Default &Folder...", QKeySequence("Ctrl+F"), false, false},
        {w->mnuOptionsAlwaysOnTop, "Always on &Top", QKeySequence("Ctrl+T"), true, false},
        {w->mnuOptionsShowGraph, "Show &Graph", QKeySequence("Ctrl+G"), true, true},
        {w->mnuOptionsAutoPlay, "&AutoPlay", QKeySequence("Ctrl+A"), true, false},
        {w->mnuOptionsLoop, "&Loop", QKeySequence("Ctrl+L"), true, false},
        {w->mnuOptionsAllSoundFiles, "All &Sound Files", QKeySequence("Ctrl+S"), true, false},
        {w->mnuHelpAbout, "&About", QKeySequence("F1"), false, false},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.caption);
        EXPECT_EQ(i.action->text(), i.caption);
        EXPECT_EQ(i.action->shortcut(), i.shortcut);
        EXPECT_EQ(i.action->isCheckable(), i.checkable);
        EXPECT_EQ(i.action->isChecked(), i.checked);
    }
    // F3 finds too, after the shortcut the menu shows.
    EXPECT_EQ(w->mnuFileFind->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+K"), QKeySequence("F3")}));
    // The option flags start in step with the menu check marks above, and bDriveChange starts set.
    EXPECT_TRUE(w->bShowGraph);
    EXPECT_FALSE(w->bAutoPlay);
    EXPECT_FALSE(w->bLoop);
    EXPECT_FALSE(w->bAllSoundFiles);
    EXPECT_TRUE(w->bDriveChange);
}

TEST_F(MainWindowTest, StartUpOpensTheDefaultFolderOrTheBestFolderLeft) {
    struct Case {
        const char* name;
        QString setting;  // empty: no setting stored
        QString wantFolder;
        QString wantDrive;
        int wantFiles;
    };
    const Case cases[] = {
        {"no setting, no sound in the program's folder: the Music folder", "", music, volA, 3},
        {"a folder on another drive", other, other, volB, 1},
        {"the default folder of the drive shown", music, music, volA, 3},
        {"a folder that is gone: the nearest one above", music + "/gone/deeper", music, volA, 3},
        {"a folder without WAV files", empty, empty, volA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass so a case without a setting really has none.
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
        if (!c.setting.isEmpty()) DefaultPathSetting::write(bytesOf(c.setting));
        auto w = start();
        EXPECT_EQ(w->Dir1->path(), bytesOf(c.wantFolder));
        EXPECT_EQ(w->File1->path(), bytesOf(c.wantFolder));
        EXPECT_EQ(w->Drive1->drive(), bytesOf(c.wantDrive));
        EXPECT_EQ(w->File1->listCount(), c.wantFiles);
        // Start-up selects nothing, so nothing is loaded, drawn or playable.
        EXPECT_EQ(w->File1->fileName(), bytesOf(""));
        EXPECT_FALSE(w->cmdPlay->isEnabled());
        EXPECT_EQ(greenPixels(*w->waveForm), 0);
        EXPECT_FALSE(w->sampleStore().bLoaded);
        // Start-up never rewrites the setting, even when the folder is gone.
        EXPECT_EQ(DefaultPathSetting::read("<none>"),
                  c.setting.isEmpty() ? std::string("<none>") : bytesOf(c.setting));
    }
}

TEST_F(MainWindowTest, UnreadableDriveOffersRetryAndCancelOnce) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        DefaultPathSetting::write(bytesOf(music));
        auto w = start();
        select(*w, "a.wav");
        const int drawn = greenPixels(*w->waveForm);
        ASSERT_GT(drawn, 0);

        ModalAnswerer answerer(
            {ModalAnswerer::press(retry ? QMessageBox::Retry : QMessageBox::Cancel)});
        // volGone has no root, so this raises exactly one error box, answered by the queued press.
        w->Drive1->setDrive(bytesOf(volGone));

        ASSERT_EQ(answerer.count(), 1);
        const ModalAnswerer::Seen& box = answerer.seen().front();
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_FALSE(box.text.isEmpty());
        EXPECT_EQ(box.buttons.size(), 2);
        EXPECT_TRUE(box.buttons.contains(QMessageBox::Retry));
        EXPECT_TRUE(box.buttons.contains(QMessageBox::Cancel));
        // Retry leaves the failed drive showing; Cancel puts back the folder's drive.
        EXPECT_EQ(w->Drive1->drive(), bytesOf(retry ? volGone : volA));
        EXPECT_EQ(w->Dir1->path(), bytesOf(music));
        EXPECT_EQ(w->File1->path(), bytesOf(music));
        EXPECT_EQ(w->File1->fileName(), bytesOf("a.wav"));
        // The same count of green pixels shows the strip was not redrawn or cleared by the failed
        // change.
        EXPECT_EQ(greenPixels(*w->waveForm), drawn);
        EXPECT_TRUE(w->bDriveChange);
    }
}

TEST_F(MainWindowTest, FolderChangeClearsTheStripAndDisablesPlayOnlyWithoutFiles) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    select(*w, "a.wav");
    ASSERT_TRUE(w->cmdPlay->isEnabled());
    ASSERT_GT(greenPixels(*w->waveForm), 0);

    // Another folder with files: strip cleared, Play left as it was.
    w->Dir1->setPath(bytesOf(other));
    EXPECT_EQ(w->File1->path(), bytesOf(other));
    EXPECT_EQ(greenPixels(*w->waveForm), 0);
    EXPECT_TRUE(w->cmdPlay->isEnabled());

    // Play before a file is selected names the folder with its trailing separator.
    w->cmdPlay->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().name, (other + "/").toStdString());

    // A folder without files disables Play; coming back does not enable it again.
    w->Dir1->setPath(bytesOf(empty));
    EXPECT_FALSE(w->cmdPlay->isEnabled());
    w->Dir1->setPath(bytesOf(music));
    // Only a load enables Play again; returning to a folder with files does not.
    EXPECT_FALSE(w->cmdPlay->isEnabled());
    EXPECT_EQ(w->File1->fileName(), bytesOf(""));
    // The remembered path survives folder changes: the last drawn file is not drawn again.
    select(*w, "a.wav");
    EXPECT_EQ(greenPixels(*w->waveForm), 0);
    EXPECT_FALSE(w->cmdPlay->isEnabled());
    // A double click still plays it.
    w->File1_DblClick();
    EXPECT_EQ(requests.back().name, (music + "/a.wav").toStdString());
}

TEST_F(MainWindowTest, SelectingAFileLoadsDrawsAndRemembersIt) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    select(*w, "a.wav");
    EXPECT_TRUE(w->sampleStore().bLoaded);
    EXPECT_EQ(w->sampleStore().lTotalFrames, 200);
    EXPECT_EQ(w->sampleStore().lStartFrame, 0);
    EXPECT_EQ(w->sampleStore().lEndFrame, 200);
    EXPECT_EQ(w->HScroll1->value(), 0);
    // The bars are in thousandths of the file: 0 and 1000 span all 200 frames.
    EXPECT_EQ(w->HScroll2->value(), 1000);
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/a.wav"));
    EXPECT_TRUE(w->cmdPlay->isEnabled());
    EXPECT_GT(greenPixels(*w->waveForm), 0);
    EXPECT_TRUE(requests.empty());  // AutoPlay is off

    select(*w, "b.wav");
    EXPECT_EQ(w->sampleStore().waveFormat.nChannels, 1);
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/b.wav"));
}

TEST_F(MainWindowTest, AutoPlayPlaysBeforeLoadingAndAlsoTheFileDrawnLast) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    w->mnuOptionsAutoPlay->trigger();
    ASSERT_TRUE(w->bAutoPlay);
    select(*w, "a.wav");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, (music + "/a.wav").toStdString());
    // AutoPlay requests the file before loading it, so the store is not loaded and sLastFile is
    // still empty at the call.
    EXPECT_EQ(requests[0].flags, 3u);
    EXPECT_FALSE(requests[0].loadedAtRequest);
    EXPECT_EQ(requests[0].lastFileAtRequest, "");

    // Loop is read at each request; the file drawn last plays again.
    w->mnuOptionsLoop->trigger();
    w->Dir1->setPath(bytesOf(empty));
    w->Dir1->setPath(bytesOf(music));
    select(*w, "a.wav");
    ASSERT_EQ(requests.size(), 2u);
    // 11 is 3 with the 8 bit added, the bit Loop contributes, read fresh at each request.
    EXPECT_EQ(requests[1].flags, 11u);
    EXPECT_EQ(greenPixels(*w->waveForm), 0);  // not drawn again

    w->cmdStop->click();
    ASSERT_EQ(requests.size(), 3u);
    // Stop is a request with an empty name and the same flags 3.
    EXPECT_EQ(requests[2].name, "");
    EXPECT_EQ(requests[2].flags, 3u);
}

TEST_F(MainWindowTest, FailedLoadShowsItsMessageOnceAndIsRemembered) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    select(*w, "a.wav");
    {
        ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Ok)});
        select(*w, "bad.wav");
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.seen()[0].title, "Tonelark");
        EXPECT_EQ(answerer.seen()[0].text, "Not a wave file");
        EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(answerer.seen()[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
    EXPECT_FALSE(w->sampleStore().bLoaded);
    // A failed load leaves the store's earlier frame count in place while clearing its loaded
    // flag.
    EXPECT_EQ(w->sampleStore().lTotalFrames, 200);  // still the last good file's
    // The failed file is still remembered, which is why selecting it again later shows no second
    // message.
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/bad.wav"));
    EXPECT_TRUE(w->cmdPlay->isEnabled());
    EXPECT_EQ(greenPixels(*w->waveForm), 0);

    // Back in the folder, the same file again: no second message.
    w->Dir1->setPath(bytesOf(empty));
    w->Dir1->setPath(bytesOf(music));
    // A ModalAnswerer with no answers counts any box that appears, so zero proves none was shown.
    ModalAnswerer silent({});
    select(*w, "bad.wav");
    EXPECT_EQ(silent.count(), 0);
}

TEST_F(MainWindowTest, HiddenGraphLoadsNothingAndShowingItDrawsNothing) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    select(*w, "a.wav");
    const QImage drawn = w->waveForm->image();
    const QRect before = w->geometry();

    w->mnuOptionsShowGraph->trigger();
    EXPECT_FALSE(w->bShowGraph);
    EXPECT_FALSE(w->mnuOptionsShowGraph->isChecked());
    // 2970 / 15 = 198 pixels, 80 fewer than 278, which matches the drop in window height checked
    // below.
    EXPECT_EQ(w->centralWidget()->height(), 198);  // 2970 twips: the strip is hidden whole
    // Gives the window system time to apply the resize before the geometry is read.
    QTest::qWait(50);
    EXPECT_EQ(w->geometry().top(), before.top());
    EXPECT_EQ(w->geometry().width(), before.width());
    EXPECT_EQ(w->geometry().height(), before.height() - 80);

    select(*w, "b.wav");
    // With the graph hidden, selecting b.wav loads nothing: the remembered file and the stereo
    // format are still a.wav's.
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/a.wav"));
    EXPECT_EQ(w->sampleStore().waveFormat.nChannels, 2);
    EXPECT_TRUE(w->cmdPlay->isEnabled());

    w->mnuOptionsShowGraph->trigger();
    EXPECT_TRUE(w->bShowGraph);
    EXPECT_EQ(w->centralWidget()->height(), 278);
    // Showing the graph again leaves the earlier picture of a.wav untouched rather than drawing
    // the selection.
    EXPECT_EQ(w->waveForm->image(), drawn);
    EXPECT_EQ(w->sLastFile, bytesOf(music + "/a.wav"));
}

TEST_F(MainWindowTest, ShortcutsSwitchTheirOptionsAndCheckMarksTogether) {
    auto w = start();
    showActive(*w);
    struct Switch {
        const char* name;
        Qt::Key key;
        QAction* item;
        bool* flag;  // null: the check mark is the state
    };
    const Switch switches[] = {
        {"AutoPlay", Qt::Key_A, w->mnuOptionsAutoPlay, &w->bAutoPlay},
        {"Loop", Qt::Key_L, w->mnuOptionsLoop, &w->bLoop},
        {"All Sound Files", Qt::Key_S, w->mnuOptionsAllSoundFiles, &w->bAllSoundFiles},
        {"Show Graph", Qt::Key_G, w->mnuOptionsShowGraph, &w->bShowGraph},
        {"Always on Top", Qt::Key_T, w->mnuOptionsAlwaysOnTop, nullptr},
    };
    // Key clicks go to the focused widget, so focus is placed in the file list first, as a user's
    // would be.
    w->File1->setFocus();
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        const bool initially = s.item->isChecked();
        // Two presses of each shortcut must flip the option and then restore it, with the check
        // mark and the state agreeing after each press.
        for (int press = 1; press <= 2; ++press) {
            QTest::keyClick(QApplication::focusWidget(), s.key, Qt::ControlModifier);
            const bool want = (press == 1) ? !initially : initially;
            EXPECT_EQ(s.item->isChecked(), want);
            if (s.flag) {
                EXPECT_EQ(*s.flag, want);
            } else {
                EXPECT_EQ(bool(w->windowFlags() & Qt::WindowStaysOnTopHint), want);
            }
        }
    }
    // Changing window flags can hide a Qt top-level window, so the test checks it is still shown
    // after Always on Top was toggled twice.
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindowTest, MouseClickOnAPictureButtonLeavesTheFocusOnDummy) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    showActive(*w);
    select(*w, "a.wav");
    for (QPushButton* button : {w->cmdPlay, w->cmdStop}) {
        SCOPED_TRACE(button == w->cmdPlay ? "Play" : "Stop");
        requests.clear();
        // A real mouse click on a picture button must move focus to cmdDummy. Space and Return
        // afterwards must not repeat the request, so the count stays at one.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), w->cmdDummy);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(requests.size(), 1u);
    }
}

TEST_F(MainWindowTest, TabFromTheFileListReachesTheHiddenStartBar) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    showActive(*w);
    select(*w, "a.wav");
    w->File1->setFocus();
    QTest::keyClick(w->File1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->HScroll1);
    ASSERT_EQ(w->HScroll2->value(), 1000);
    // One step of 1000 thousandths over 200 frames is 0.2 frames, which truncates to a start frame
    // of 0.
    QTest::keyClick(w->HScroll1, Qt::Key_Right);
    EXPECT_EQ(w->HScroll1->value(), 1);
    EXPECT_EQ(w->sampleStore().lStartFrame, 0);  // 0.2 frames
    QTest::keyClick(w->HScroll1, Qt::Key_Down);
    EXPECT_EQ(w->HScroll1->value(), 2);
    QTest::keyClick(w->HScroll1, Qt::Key_Left);
    EXPECT_EQ(w->HScroll1->value(), 1);
    QTest::keyClick(w->HScroll1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->HScroll2);
}

TEST_F(MainWindowTest, CtrlXEndsTheProgram) {
    auto w = start();
    showActive(*w);
    // Ctrl+X reaches the endProgram service once instead of closing anything.
    QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(endRequests, 1);
}

TEST_F(MainWindowTest, DefaultFolderCancelledWritesNothing) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    // Rejecting the folder dialog must leave both the stored setting and the shown folder
    // unchanged.
    ModalAnswerer answerer({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
    w->mnuOptionsDefaultFolder->trigger();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(DefaultPathSetting::read(""), bytesOf(music));
    EXPECT_EQ(w->Dir1->path(), bytesOf(music));
}

TEST_F(MainWindowTest, F1OpensTheAboutBoxModally) {
    auto w = start();
    showActive(*w);
    ModalAnswerer answerer({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.seen()[0].title, "About Tonelark");
}

// A folder of the given length in bytes, made of 200-byte names, below `base`.
std::string deepFolder(const std::string& base, std::size_t length) {
    std::string folder = base;
    // Appends "/" plus 200 'd's (201 bytes) while they fit, keeping every name at 200 bytes. For a
    // base of 50 bytes and a length of 1094, this gives five components, reaching 1055 bytes.
    while (folder.size() + 201 <= length) {
        folder += "/" + std::string(200, 'd');
        QDir().mkdir(QFile::decodeName(folder.c_str()));
    }
    // The last name fills the remaining bytes after its slash. In the example above it holds 1094
    // − 1055 − 1 = 38 'e's, for exactly 1094 bytes. `length` must exceed the folder built so far.
    folder += "/" + std::string(length - folder.size() - 1, 'e');
    QDir().mkdir(QFile::decodeName(folder.c_str()));
    return folder;
}

void writeBytesPath(const std::string& path, const Bytes& contents) {
    // The path is built straight from the byte string, so the name reaches the file system
    // unchanged, with no text decoding on the way.
    WavFixture::writeFile(std::filesystem::path(path), contents);
}

// Every name goes through the lists, the loader, the picture and the player as its bytes,
// and a folder saved as the default opens exactly at the next start.
TEST_F(MainWindowTest, NamesInAnyEncodingWorkAllTheWay) {
    // clang-format off
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case's bytes name both a folder and the WAV file inside it.
    const Case cases[] = {
        {.name = "Latin-1", .bytes = "caf\xe9"},
        {.name = "invalid UTF-8", .bytes = "\xff\xfe\x80"},
        {.name = "valid UTF-8", .bytes = "caf\xc3\xa9"},
        {.name = "CJK", .bytes = "\xe9\x9f\xb3\xe6\xa5\xbd"},
        {.name = "newline", .bytes = "two\nlines"},
        {.name = "leading dash", .bytes = "-rf"},
    };
    // clang-format on
    const Bytes sound = WavFixture::pcm(1, 8, {{10}, {200}, {30}, {250}, {0}, {128}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder sits at volume A's root, which is the saved default, so the first start lists
        // it in Dir1.
        const std::string folder = bytesOf(volA) + "/" + c.bytes;
        const std::string file = folder + "/" + c.bytes + ".wav";
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        writeBytesPath(file, sound);

        DefaultPathSetting::write(bytesOf(volA));
        auto w = start();
        // Open the folder as the user does: highlight it and press Enter.
        QListWidgetItem* entry = nullptr;
        for (int row = 0; row < w->Dir1->count(); ++row)
            if (DirListBox::pathOf(w->Dir1->item(row)) == folder) entry = w->Dir1->item(row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), displayName(c.bytes));
        w->Dir1->setCurrentItem(entry);
        // Return on the highlighted entry opens it, the way a user would.
        QTest::keyClick(w->Dir1, Qt::Key_Return);
        ASSERT_EQ(w->Dir1->path(), folder);
        ASSERT_EQ(w->File1->path(), folder);
        ASSERT_EQ(w->File1->listCount(), 1);
        EXPECT_EQ(w->File1->item(0)->text(), displayName(c.bytes + ".wav"));

        ModalAnswerer noMessage({});
        w->File1->setCurrentRow(0);
        ASSERT_TRUE(loadFinished(*w));
        EXPECT_EQ(noMessage.count(), 0);
        EXPECT_TRUE(w->sampleStore().bLoaded);
        EXPECT_EQ(w->sampleStore().lTotalFrames, 6);
        EXPECT_GT(greenPixels(*w->waveForm), 0);
        EXPECT_EQ(w->sLastFile, file);
        // The selection's full path must come back byte for byte as the file written.
        EXPECT_EQ(w->fullPathOfSelection(), file);
        w->File1_DblClick();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().name, file);

        // Saved losslessly: the next start opens exactly this folder.
        DefaultPathSetting::write(folder);
        EXPECT_EQ(DefaultPathSetting::read(""), folder);
        auto next = start();
        EXPECT_EQ(next->Dir1->path(), folder);
        EXPECT_EQ(next->File1->listCount(), 1);
    }
}

TEST_F(MainWindowTest, PathsOfAnyLengthTheSystemAllowsLoadAndPlay) {
    for (std::size_t length : {std::size_t{1100}, std::size_t{4000}}) {
        SCOPED_TRACE(length);
        // Six bytes are left for "/a.wav", so the file's path is exactly `length` bytes long.
        const std::string folder = deepFolder(bytesOf(volA), length - 6);  // with "/a.wav"
        const std::string file = folder + "/a.wav";
        ASSERT_EQ(file.size(), length);
        writeBytesPath(file, WavFixture::pcm(1, 8, {{10}, {200}, {30}}));
        DefaultPathSetting::write(folder);
        auto w = start();
        ASSERT_EQ(w->Dir1->path(), folder);
        ASSERT_EQ(w->File1->listCount(), 1);
        ModalAnswerer noMessage({});
        w->File1->setCurrentRow(0);
        ASSERT_TRUE(loadFinished(*w));
        EXPECT_EQ(noMessage.count(), 0);
        EXPECT_TRUE(w->sampleStore().bLoaded);
        EXPECT_EQ(w->sLastFile, file);
        w->cmdPlay->click();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().name, file);
    }
}

TEST_F(MainWindowTest, AnUnlistableSavedFolderStartsAtTheNearestListableOneSilently) {
    QDir().mkpath(music + "/locked/inner");
    // The refusing reader answers that locked cannot be listed, though it exists on disk.
    folders->refused = {bytesOf(music + "/locked")};
    DefaultPathSetting::write(bytesOf(music + "/locked"));
    ModalAnswerer noMessage({});
    auto w = start();
    EXPECT_EQ(noMessage.count(), 0);
    EXPECT_EQ(w->Dir1->path(), bytesOf(music));
    EXPECT_EQ(w->File1->path(), bytesOf(music));
    EXPECT_EQ(w->Drive1->drive(), bytesOf(volA));
    // Start-up moves up to music without a message and leaves the stored setting as it was.
    EXPECT_EQ(DefaultPathSetting::read(""), bytesOf(music + "/locked"));  // the setting stays
}

TEST_F(MainWindowTest, CancelWithNoFolderShownMovesToADriveThatWorks) {
    // Without Form_Load no folder is shown, only the first drive.
    auto w = start(/*load=*/false);
    ASSERT_EQ(w->Drive1->drive(), bytesOf(volA));
    ASSERT_TRUE(w->Dir1->path().empty());
    ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Cancel)});
    w->Drive1->setDrive(bytesOf(volGone));
    EXPECT_EQ(answerer.count(), 1);
    // The drives are tried off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Dir1->path().empty(); }, 10000));
    EXPECT_EQ(w->Drive1->drive(), bytesOf(volA));
    EXPECT_EQ(w->Dir1->path(), bytesOf(volA));
    EXPECT_EQ(w->File1->path(), bytesOf(volA));
    EXPECT_TRUE(w->bDriveChange);
}

TEST_F(MainWindowTest, ADriveWhoseRootDoesNotAnswerLeavesTheWindowAnswering) {
    // Volume A's root is the folder that hangs, so the recovery's first attempt blocks.
    auto stalling = std::make_shared<StallingFolderReader>(bytesOf(volA));
    folders = stalling;
    auto w = start(/*load=*/false);
    showActive(*w);
    ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Cancel)});
    w->Drive1->setDrive(bytesOf(volGone));
    ASSERT_EQ(answerer.count(), 1);

    // Cancel with no folder shown tries the drives; the first one's root hangs.
    const auto since = stalling->waitingSince(20s);
    ASSERT_TRUE(since.has_value()) << "the root was tried on the window's thread";
    const auto answer = clickAnswer(w->cmdStop, *since);
    ASSERT_TRUE(answer.has_value());
    // A Stop click while the root hangs must be handled within 100 ms, showing the window's thread
    // is not the one waiting.
    EXPECT_LT(*answer, 100ms);
    EXPECT_EQ(requests.size(), 1u);  // Stop's request: the click was handled
    // No folder is shown while the look still hangs.
    EXPECT_TRUE(w->Dir1->path().empty());

    // It answers: the lists move there, as when it answered at once.
    stalling->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Dir1->path().empty(); }, 10000));
    EXPECT_EQ(w->Drive1->drive(), bytesOf(volA));
    EXPECT_EQ(w->Dir1->path(), bytesOf(volA));
    EXPECT_EQ(w->File1->path(), bytesOf(volA));
    // Once the root answers, the lists move there with no second box.
    EXPECT_EQ(answerer.count(), 1);
}

TEST_F(MainWindowTest, TheDriveListFollowsAFolderOpenedAcrossAMountPoint) {
    // "music" is a volume mounted inside volume A.
    volumes->setMountFolders({bytesOf(volA), bytesOf(music), bytesOf(volB), bytesOf(volGone)});
    QDir().mkpath(music + "/sub");
    DefaultPathSetting::write(bytesOf(volA));
    auto w = start();
    ASSERT_EQ(w->Drive1->drive(), bytesOf(volA));
    // Reset so only the listings caused by the next folder change are counted.
    folders->listings = 0;
    int driveChanges = 0;
    QObject::connect(w->Drive1, &DriveListBox::change, [&] { ++driveChanges; });

    w->Dir1->setPath(bytesOf(music + "/sub"));
    EXPECT_EQ(w->Drive1->drive(), bytesOf(music));
    EXPECT_EQ(driveChanges, 1);
    EXPECT_EQ(w->Dir1->path(), bytesOf(music + "/sub"));
    EXPECT_EQ(w->File1->path(), bytesOf(music + "/sub"));
    // A single listing shows that the drive change following the folder did not make the folder
    // list read the folder again.
    EXPECT_EQ(folders->listings, 1) << "the drive's change did not move the folder list";
    EXPECT_TRUE(w->bDriveChange);

    // That drive remembers the folder.
    w->Drive1->setDrive(bytesOf(volB));
    EXPECT_EQ(w->Dir1->path(), bytesOf(volB));
    // Returning to the music drive reopens the folder last shown on it, not its root.
    w->Drive1->setDrive(bytesOf(music));
    EXPECT_EQ(w->Dir1->path(), bytesOf(music + "/sub"));
    // And back up across the mount point.
    w->Dir1->setPath(bytesOf(volA));
    EXPECT_EQ(w->Drive1->drive(), bytesOf(volA));
}

TEST_F(MainWindowTest, OneListingFillsBothLists) {
    DefaultPathSetting::write(bytesOf(empty));
    auto w = start();
    folders->listings = 0;
    // One listing must fill both the folder list and the file list.
    w->Dir1->setPath(bytesOf(music));
    EXPECT_EQ(folders->listings, 1);
    EXPECT_EQ(w->File1->listCount(), 3);
}

TEST_F(MainWindowTest, TheListsFollowTheDiskWithoutLoadingOrPlaying) {
    DefaultPathSetting::write(bytesOf(music));
    auto w = start();
    w->mnuOptionsAutoPlay->trigger();
    select(*w, "b.wav");
    ASSERT_EQ(requests.size(), 1u);
    const std::string drawn = w->sLastFile;

    writeFile(music + "/new.wav", WavFixture::pcm(1, 8, {{1}, {2}}));
    QDir().mkdir(music + "/newfolder");
    // The lists follow files and folders added on disk within a second, and keep the current
    // selection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->File1->listCount() == 4; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !w->Dir1->findItems("newfolder", Qt::MatchExactly).isEmpty(); }, 1000));
    EXPECT_EQ(w->File1->fileName(), "b.wav");

    ASSERT_TRUE(QFile::remove(music + "/b.wav"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->File1->listCount() == 3; }, 1000));
    // Removing the selected file clears the selection. It neither loads nor plays anything, and
    // the remembered file is kept.
    EXPECT_EQ(w->File1->fileName(), "");
    EXPECT_EQ(requests.size(), 1u);  // nothing played
    EXPECT_EQ(w->sLastFile, drawn);  // nothing loaded
    EXPECT_EQ(w->Dir1->path(), bytesOf(music));
}

}  // namespace
}  // namespace tonelark
