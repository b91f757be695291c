#include "app/find/FindWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../ClickAnswer.h"
#include "../WindowTestFiles.h"
#include "app/find/FoundSoundsModel.h"
#include "app/find/LibraryFoldersDialog.h"
#include "app/find/StarredFiles.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/settings/LibraryFoldersSetting.h"
#include "app/transfer/FileDragSource.h"
#include "browse/DirListBox.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "library/IndexFile.h"
#include "library/LibraryIndex.h"
#include "library/Sqlite.h"
#include "support/HeldByAnotherProcess.h"
#include "support/MirrorShare.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How soon a window must handle a click while files or the index hang.
constexpr std::chrono::milliseconds kAnswersWithin = 100ms;

struct HeardRequest {
    std::string name;
    std::uint32_t flags;
    std::int64_t frame = 0;  // where it starts
};

// A small library: files whose names split into words in every way a user meets, one
// with its description inside, and one that matches only by its folder.
class FindWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        library = tmp_.string() + "/library";
        for (const char* folder : {"/Doors/Wood", "/Doors/Metal", "/Wind"})
            fs::create_directories(library + folder);
        std::vector<std::vector<std::int32_t>> frames;
        for (int i = 0; i < 400; ++i) frames.push_back({(i % 20) * 1000 - 10000});
        for (const char* name : {"/Doors/Wood/Creaky_Door-03.wav", "/Doors/Metal/DoorCreak2.wav",
                                 "/Doors/Metal/Gate_Clang.wav", "/Wind/Howl_01.wav"})
            writeFile(QFile::decodeName((library + name).c_str()), WavFixture::pcm(1, 16, frames));
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
        DefaultPathSetting::write(library);
    }

    std::unique_ptr<frmPlay> start() {
        frmPlay::Services services;
        services.volumes = std::make_shared<FixedVolumeSource>(std::vector<std::string>{"/"});
        services.programFolder = library;
        services.homeFolder = library;
        services.indexFolder = tmp_.string() + "/cache";
        services.favouritesFolder = favourites.empty() ? tmp_.string() + "/data" : favourites;
        services.endProgram = [] {};
        services.playSound = [this](const std::string& name, std::uint32_t flags) {
            requests.push_back({name, flags});
            playing = !name.empty();
            return true;
        };
        services.playSoundFrom = [this](const std::string& name, std::uint32_t flags,
                                        std::int64_t frame) {
            requests.push_back({name, flags, frame});
            playing = !name.empty();
            return true;
        };
        services.soundPosition = [this] { return SoundPosition{playing, playing ? 0 : -1}; };
        services.setLevel = [](float) {};
        auto window = std::make_unique<frmPlay>(services);
        window->Form_Load();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Ctrl+K, the index opened (off the window's thread) and the library scanned.
    static FindWindow& openFind(frmPlay& w) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
        FindWindow* find = w.findWindow();
        EXPECT_NE(find, nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([find] { return find->indexOpen() && !find->scanning(); }, 20000));
        return *find;
    }

    // Types a query and waits for its answer: `rows` results.
    static void search(FindWindow& find, const QString& query, int rows) {
        find.queryField()->clear();
        QTest::keyClicks(find.queryField(), query);
        EXPECT_TRUE(QTest::qWaitFor([&] { return find.model()->rowCount() == rows; }, 10000))
            << query.toStdString() << ": " << find.model()->rowCount() << " rows";
        QTest::qWait(50);  // a later answer for the same query would reset the list
    }

    static std::vector<std::string> names(const FindWindow& find) {
        std::vector<std::string> shown;
        for (int row = 0; row < find.model()->rowCount(); ++row)
            shown.push_back(find.model()->soundAt(row)->name);
        return shown;
    }

    // Selects a result with the keys, from the query, and waits until it is drawn.
    static void selectResult(frmPlay& w, FindWindow& find, int row, const std::string& path) {
        find.queryField()->setFocus();
        QTest::keyClick(find.queryField(), Qt::Key_Down);
        for (int i = 0; i < row; ++i) QTest::keyClick(find.results(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.sLastFile == path; }, 10000)) << path;
        ASSERT_TRUE(loadFinished(w));
        ASSERT_GT(greenPixels(*w.waveForm), 0);
    }

    // Drags a result out (the drag run here, not by the platform) and returns what it
    // offered, and in `actions` (when given) the actions it offered it for.
    static std::unique_ptr<QMimeData> dragOut(FindWindow& find, int row,
                                              Qt::DropActions* actions = nullptr) {
        auto offered = std::make_unique<QMimeData>();
        find.results()->findChild<FileDragSource*>()->setRunDrag(
            [&](QDrag& drag, Qt::DropActions supported, Qt::DropAction) {
                for (const QString& format : drag.mimeData()->formats())
                    offered->setData(format, drag.mimeData()->data(format));
                if (actions != nullptr) *actions = supported;
                return Qt::CopyAction;
            });
        QWidget* viewport = find.results()->viewport();
        const QPoint from = find.results()->visualRect(find.model()->index(row)).center();
        const QPoint to = from + QPoint(QApplication::startDragDistance() + 1, 0);
        for (const auto& [type, at, buttons] :
             {std::tuple{QEvent::MouseButtonPress, from, Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseMove, to, Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseButtonRelease, to, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
        return offered;
    }

    // A left click on a result, as a hand gives it.
    static void clickResult(FindWindow& find, int row) {
        const QPoint at = find.results()->visualRect(find.model()->index(row)).center();
        QTest::mouseClick(find.results()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    std::string path(const char* below) const { return library + below; }
    std::string indexFile() const { return tmp_.string() + "/cache/index.sqlite"; }

    TempFolder tmp_;
    std::string library;
    std::string favourites;  // the favourites' folder, when not the test's own
    std::vector<HeardRequest> requests;
    bool playing = false;
};

TEST_F(FindWindowTest, FindsAsYouTypeInTheFolderOnShowWhenTheLibraryIsEmpty) {
    auto w = start();
    FindWindow& find = openFind(*w);
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Find Sounds"));
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), find.queryField());
    EXPECT_EQ(LibraryFoldersSetting::read(), std::vector<std::string>{library});

    struct Case {
        const char* query;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"door creak", {"DoorCreak2.wav", "Creaky_Door-03.wav"}},
        // A word whole before a word it only begins.
        {"CREAK", {"DoorCreak2.wav", "Creaky_Door-03.wav"}},
        {"clang", {"Gate_Clang.wav"}},
        // By folder only: after every match by name.
        {"metal", {"DoorCreak2.wav", "Gate_Clang.wav"}},
        // Folder names count too: "door" starts "Doors".
        {"door", {"Creaky_Door-03.wav", "DoorCreak2.wav", "Gate_Clang.wav"}},
        {"howl 0", {"Howl_01.wav"}},
        {"door xyz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        search(find, QString::fromUtf8(c.query), static_cast<int>(c.found.size()));
        EXPECT_EQ(names(find), c.found);
    }
    // The count leads the status line (a re-scan may follow it).
    search(find, QStringLiteral("creak"), 2);
    EXPECT_TRUE(find.statusLine()->text().startsWith(QStringLiteral("2 sounds")))
        << find.statusLine()->text().toStdString();
    search(find, QStringLiteral("clang"), 1);
    EXPECT_TRUE(find.statusLine()->text().startsWith(QStringLiteral("1 sound")))
        << find.statusLine()->text().toStdString();
}

TEST_F(FindWindowTest, AResultIsDrawnAndPlayedAsAnEntryOfTheFileList) {
    auto w = start();
    const std::string listed = w->File1->path();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("clang"), 1);
    const std::string clang = path("/Doors/Metal/Gate_Clang.wav");

    // Down from the query: the first result is selected and drawn; the file list is not
    // moved, and nothing plays with AutoPlay off.
    QTest::keyClick(find.queryField(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), find.results());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sLastFile == clang; }, 10000));
    EXPECT_GT(greenPixels(*w->waveForm), 0);
    EXPECT_EQ(w->File1->path(), listed);
    EXPECT_TRUE(requests.empty());

    QTest::keyClick(find.results(), Qt::Key_Return);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().name, clang);
    // Space stops what plays; Escape then closes the window, as nothing plays.
    QTest::keyClick(find.results(), Qt::Key_Space);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().name, "");
    QTest::keyClick(find.results(), Qt::Key_Space);
    EXPECT_EQ(requests.back().name, clang);
    QTest::keyClick(find.results(), Qt::Key_Escape);
    EXPECT_FALSE(playing);
    EXPECT_TRUE(find.isVisible());
    QTest::keyClick(find.results(), Qt::Key_Escape);
    EXPECT_FALSE(find.isVisible());

    // Opened again: the last query, selected, ready to be typed over.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F3);
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.queryField()->selectedText(), QStringLiteral("clang"));

    // With AutoPlay on, moving to a result plays it.
    w->mnuOptionsAutoPlay_Click();
    search(find, QStringLiteral("creak"), 2);
    QTest::keyClick(find.queryField(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return requests.back().name == path("/Doors/Metal/DoorCreak2.wav"); }, 10000));
    QTest::keyClick(find.results(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return requests.back().name == path("/Doors/Wood/Creaky_Door-03.wav"); }, 10000));
}

TEST_F(FindWindowTest, ShowInFolderSelectsTheResultInTheMainWindow) {
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("howl"), 1);
    QTest::keyClick(find.queryField(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sLastFile == path("/Wind/Howl_01.wav"); }, 10000));
    QTest::keyClick(find.results(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(w->Dir1->path(), path("/Wind"));
    EXPECT_EQ(w->File1->fileName(), "Howl_01.wav");
    // Still drawn, and Play plays it, as after a click on it in the file list.
    EXPECT_GT(greenPixels(*w->waveForm), 0);
    EXPECT_TRUE(w->cmdPlay->isEnabled());
}

TEST_F(FindWindowTest, AResultDragsOutAsItsFileForCopying) {
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("clang"), 1);
    Qt::DropActions actions;
    const std::unique_ptr<QMimeData> offered = dragOut(find, 0, &actions);
    EXPECT_EQ(offered->data(QStringLiteral("text/uri-list")).toStdString(),
              "file://" + path("/Doors/Metal/Gate_Clang.wav") + "\r\n");
    EXPECT_EQ(actions, Qt::CopyAction);
}

TEST_F(FindWindowTest, AResultWhoseFileWasDeletedGivesOneStatusLine) {
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("door"), 3);
    ASSERT_EQ(find.model()->soundAt(2)->name, "Gate_Clang.wav");
    fs::remove(path("/Doors/Metal/Gate_Clang.wav"));
    find.results()->setFocus();
    find.results()->setCurrentIndex(find.model()->index(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find.model()->rowCount() == 2; }, 10000));
    // The file by its name, as the list showed it, and the count of the rows left.
    const QString status = find.statusLine()->text();
    EXPECT_TRUE(
        status.startsWith(QStringLiteral("Gate_Clang.wav is no longer there \u00b7 2 sounds")))
        << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("/Doors"))) << status.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(w->sLastFile.empty());
    // It goes by itself after a few seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !find.statusLine()->text().contains(QStringLiteral("no longer there")); },
        20000))
        << find.statusLine()->text().toStdString();

    // Another one goes at the next query.
    fs::remove(path("/Doors/Wood/Creaky_Door-03.wav"));
    search(find, QStringLiteral("creak"), 2);
    ASSERT_EQ(find.model()->soundAt(1)->name, "Creaky_Door-03.wav");
    find.results()->setCurrentIndex(find.model()->index(1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return find.statusLine()->text().startsWith(
                QStringLiteral("Creaky_Door-03.wav is no longer there \u00b7 1 sound"));
        },
        10000))
        << find.statusLine()->text().toStdString();
    EXPECT_EQ(find.model()->rowCount(), 1);
    QTest::keyClicks(find.queryField(), QStringLiteral("2"));
    EXPECT_FALSE(find.statusLine()->text().contains(QStringLiteral("no longer there")))
        << find.statusLine()->text().toStdString();
    // The next scan takes them from the index: the queries find nothing any more.
    search(find, QStringLiteral("gate"), 0);
    // (Its stem finds DoorCreak2.wav too: the number keeps to the file gone.)
    search(find, QStringLiteral("creaky 03"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find.scanning(); }, 20000));
}

// After a result is selected, the main window's Play, a click in its strip and the seek
// keys hear the file drawn, as after a click in the file list; the file list's own keys
// still play the entry selected there.
TEST_F(FindWindowTest, PlayTheStripAndTheSeekKeysHearTheResultDrawn) {
    auto w = start();
    ASSERT_EQ(w->File1->listCount(), 0) << "the library's root holds folders only";
    ASSERT_FALSE(w->cmdPlay->isEnabled());
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("clang"), 1);
    const std::string clang = path("/Doors/Metal/Gate_Clang.wav");
    selectResult(*w, find, 0, clang);
    ASSERT_TRUE(w->cmdPlay->isEnabled());
    w->cmdPlay->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().name, clang);

    // A click in the file list: its file is the one played again.
    w->Dir1->setPath(path("/Wind"));
    selectFile(*w, QStringLiteral("Howl_01.wav"));
    const std::string howl = path("/Wind/Howl_01.wav");
    w->cmdPlay->click();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().name, howl);

    // Then a result, with the file list's entry still selected.
    search(find, QStringLiteral("creak"), 2);
    const std::string creak = path("/Doors/Metal/DoorCreak2.wav");
    selectResult(*w, find, 0, creak);
    EXPECT_EQ(w->File1->fileName(), "Howl_01.wav");
    requests.clear();
    w->cmdPlay->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().name, creak);
    // A click right of the strip's middle: from a frame under it.
    const QPoint right(w->waveForm->width() * 3 / 4, w->waveForm->height() / 2);
    QTest::mouseClick(w->waveForm, Qt::LeftButton, Qt::NoModifier, right);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().name, creak);
    EXPECT_GT(requests.back().frame, 0);
    // Shift+Right in the file list while it is heard: from a step later.
    w->File1->setFocus();
    QTest::keyClick(w->File1, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.back().name, creak);
    EXPECT_GT(requests.back().frame, 0);
    // Enter in the file list plays the entry selected there, as it always has.
    QTest::keyClick(w->File1, Qt::Key_Return);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests.back().name, howl);
}

// A result dragged onto the main window opens its folder there, selects it and draws it.
TEST_F(FindWindowTest, AResultDroppedOnTheMainWindowIsDrawnThere) {
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("howl"), 1);
    const std::string howl = path("/Wind/Howl_01.wav");
    selectResult(*w, find, 0, howl);

    const std::unique_ptr<QMimeData> offered = dragOut(find, 0);
    ASSERT_TRUE(offered->hasFormat(QStringLiteral("text/uri-list")));
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, offered.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, offered.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    ASSERT_TRUE(drop.isAccepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->File1->fileName() == "Howl_01.wav"; }, 10000));
    ASSERT_TRUE(loadFinished(*w));
    EXPECT_EQ(w->Dir1->path(), path("/Wind"));
    EXPECT_GT(greenPixels(*w->waveForm), 0);
    ASSERT_TRUE(w->cmdPlay->isEnabled());
    w->cmdPlay->click();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().name, howl);
}

// Ctrl+C in the results offers the file exactly as a drag of it does, as in the file list.
TEST_F(FindWindowTest, CtrlCInTheResultsCopiesTheFileAsADragOffersIt) {
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("clang"), 1);
    find.results()->setFocus();
    find.results()->setCurrentIndex(find.model()->index(0));
    QTest::keyClick(find.results(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QString uriList = QStringLiteral("text/uri-list");
    EXPECT_EQ(copied->data(uriList).toStdString(),
              "file://" + path("/Doors/Metal/Gate_Clang.wav") + "\r\n");
    const std::unique_ptr<QMimeData> dragged = dragOut(find, 0);
    EXPECT_EQ(copied->data(uriList), dragged->data(uriList));
    EXPECT_EQ(copied->text(), dragged->text());
}

// While the window is open it scans the library again every few seconds: when nothing has
// changed, the status line does not tell it.
TEST_F(FindWindowTest, AnUnchangedLibraryScannedAgainLeavesTheStatusLineAlone) {
    // Enough files that a scan again lasts long enough to be seen.
    std::vector<std::vector<std::int32_t>> frames(20, std::vector<std::int32_t>{0});
    for (int folder = 0; folder < 50; ++folder) {
        const std::string below = library + "/Many/" + std::to_string(folder);
        fs::create_directories(below);
        for (int file = 0; file < 20; ++file)
            WavFixture::writeFile(below + "/Tick_" + std::to_string(file) + ".wav",
                                  WavFixture::pcm(1, 16, frames));
    }
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("creak"), 2);
    const QString quiet = find.statusLine()->text();
    ASSERT_EQ(quiet, QStringLiteral("2 sounds"));

    std::vector<QString> shown;  // each text the status line held, in turn
    bool scannedAgain = false;
    const auto look = [&] {
        const QString text = find.statusLine()->text();
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        scannedAgain = scannedAgain || find.scanning();
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            look();
            return scannedAgain && !find.scanning();
        },
        20000))
        << "the library was not scanned again";
    // Past the window's next look at the scan, which would have told of it.
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(10);
        look();
    }
    std::string seen;
    for (const QString& text : shown) seen += "\"" + text.toStdString() + "\" ";
    EXPECT_EQ(shown, std::vector<QString>{quiet}) << seen;
}

// A result chosen again, as a row of the file list can be, is heard again: Enter plays
// it, and a click on it with AutoPlay on; and drawn again where the main window has moved
// on to another file.
TEST_F(FindWindowTest, ChoosingTheSelectedResultAgainPlaysItAgain) {
    auto w = start();
    w->mnuOptionsAutoPlay_Click();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("clang"), 1);
    const std::string clang = path("/Doors/Metal/Gate_Clang.wav");
    clickResult(find, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 1; }, 10000));
    EXPECT_EQ(requests.back().name, clang);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sLastFile == clang; }, 10000));
    ASSERT_TRUE(loadFinished(*w));

    // Its sound ends; clicked again, it is heard again.
    playing = false;
    clickResult(find, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 2; }, 10000));
    EXPECT_EQ(requests.back().name, clang);
    playing = false;
    QTest::keyClick(find.results(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 3; }, 10000));
    EXPECT_EQ(requests.back().name, clang);
    // Current but not selected (the view keeps such a row, as on gaining focus): a click
    // selects it, and that is a choice again too.
    playing = false;
    find.results()->selectionModel()->clearSelection();
    ASSERT_TRUE(find.results()->currentIndex().isValid());
    clickResult(find, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 4; }, 10000));
    EXPECT_EQ(requests.back().name, clang);

    // The main window on another file: a click on the result draws and plays it again.
    w->Dir1->setPath(path("/Wind"));
    selectFile(*w, QStringLiteral("Howl_01.wav"));
    ASSERT_EQ(w->sLastFile, path("/Wind/Howl_01.wav"));
    const std::size_t before = requests.size();
    clickResult(find, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sLastFile == clang; }, 10000));
    ASSERT_TRUE(loadFinished(*w));
    EXPECT_GT(greenPixels(*w->waveForm), 0);
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().name, clang);
    // A press that only moves to another result plays once.
    search(find, QStringLiteral("creak"), 2);
    clickResult(find, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == before + 2; }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests.back().name, path("/Doors/Metal/DoorCreak2.wav"));
}

TEST_F(FindWindowTest, StarsAreSharedByBothListsAndFavouritesOnlyListsThem) {
    auto w = start();
    // Ctrl+D in the file list.
    w->Dir1->setPath(path("/Wind"));
    selectFile(*w, QStringLiteral("Howl_01.wav"));
    w->File1->setFocus();
    // Its row's right end before and after: a star is drawn there.
    const QRect row = w->File1->visualItemRect(w->File1->currentItem());
    const QRect end(row.right() - row.height(), row.top(), row.height(), row.height());
    auto rowEnd = [&] {
        QCoreApplication::processEvents();
        return w->File1->viewport()->grab(end).toImage();
    };
    const QImage unstarred = rowEnd();
    QTest::keyClick(w->File1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(w->starredFiles().starred(path("/Wind/Howl_01.wav")));
    EXPECT_NE(rowEnd(), unstarred);
    QTest::keyClick(w->File1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(rowEnd(), unstarred);
    QTest::keyClick(w->File1, Qt::Key_D, Qt::ControlModifier);

    // Ctrl+D in the results.
    FindWindow& find = openFind(*w);
    find.setLibraryFolders({library});
    search(find, QStringLiteral("clang"), 1);
    find.results()->setFocus();
    find.results()->setCurrentIndex(find.model()->index(0));
    QTest::keyClick(find.results(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(w->starredFiles().starred(path("/Doors/Metal/Gate_Clang.wav")));

    // An empty query with Favourites only lists them all, in natural order; one whose
    // file is gone is listed as missing, and Ctrl+D unstars it.
    fs::remove(path("/Wind/Howl_01.wav"));
    find.queryField()->clear();
    find.favouritesOnly()->setChecked(true);
    find.setLibraryFolders(find.libraryFolders());  // scans again at once
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return find.model()->index(1).data(FoundSoundsModel::MissingRole).toBool(); },
        10000));
    EXPECT_EQ(names(find), (std::vector<std::string>{"Gate_Clang.wav", "Howl_01.wav"}));
    EXPECT_FALSE(find.model()->index(0).data(FoundSoundsModel::MissingRole).toBool());
    find.results()->setFocus();
    find.results()->setCurrentIndex(find.model()->index(1));
    QTest::keyClick(find.results(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find.model()->rowCount() == 1; }, 10000));
    EXPECT_FALSE(w->starredFiles().starred(path("/Wind/Howl_01.wav")));

    // They outlive the index and the window: a new window, the cache deleted, still knows.
    w.reset();
    // The queries' thread lets go of the index as it ends.
    const fs::path cache = tmp_.string() + "/cache";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        std::error_code failed;
        fs::remove_all(cache, failed);
        return !fs::exists(cache);
    }));
    auto again = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->starredFiles().loaded(); }, 10000));
    EXPECT_TRUE(again->starredFiles().starred(path("/Doors/Metal/Gate_Clang.wav")));
}

TEST_F(FindWindowTest, LibraryFoldersAddAndRemoveWhatIsSearched) {
    LibraryFoldersSetting::write({path("/Wind")});
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("creak"), 0);

    LibraryFoldersDialog dialog(find.libraryFolders(), &find);
    dialog.setChooseFolder([&](QWidget*) { return path("/Doors/"); });
    dialog.addFolder();
    dialog.addFolder();  // once only
    EXPECT_EQ(dialog.folders(), (std::vector<std::string>{path("/Wind"), path("/Doors")}));
    find.setLibraryFolders(dialog.folders());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find.model()->rowCount() == 2; }, 20000));

    // Taken away: what it held goes from the results.
    find.setLibraryFolders({path("/Doors")});
    search(find, QStringLiteral("howl"), 0);
    EXPECT_EQ(LibraryFoldersSetting::read(), std::vector<std::string>{path("/Doors")});
}

TEST_F(FindWindowTest, ItsSizeIsKeptFromRunToRunEvenWhenTheProgramEndsWithItOpen) {
    auto w = start();
    FindWindow& find = openFind(*w);
    find.resize(640, 480);
    QCoreApplication::processEvents();
    w.reset();
    auto again = start();
    FindWindow& reopened = openFind(*again);
    EXPECT_EQ(reopened.size(), QSize(640, 480));
}

TEST_F(FindWindowTest, ADamagedIndexIsPutAsideWithOneStatusLine) {
    fs::create_directories(tmp_.string() + "/cache");
    std::FILE* junk = std::fopen((tmp_.string() + "/cache/index.sqlite").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("this is not a database, whatever its name says", junk);
    std::fclose(junk);
    auto w = start();
    FindWindow& find = openFind(*w);
    EXPECT_TRUE(find.statusLine()->text().contains(QStringLiteral("damaged")))
        << find.statusLine()->text().toStdString();
    search(find, QStringLiteral("clang"), 1);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(tmp_.string() + "/cache"))
        movedAside |= entry.path().filename().string().starts_with("index.sqlite.damaged-");
    EXPECT_TRUE(movedAside);
}

// Another Tonelark writing to the index holds its opening up: the window is there at once
// and answers meanwhile, and what was typed is asked once the index is open.
TEST_F(FindWindowTest, OpensAndAnswersWhileAnotherProgramHoldsTheIndex) {
    fs::create_directories(tmp_.string() + "/cache");
    IndexFile::open(tmp_.string() + "/cache");
    HeldByAnotherProcess writer(HeldByAnotherProcess::kWriteLock, indexFile());
    ASSERT_TRUE(writer.holding());
    auto w = start();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    const auto since = std::chrono::steady_clock::now();
    QTest::keyClick(w.get(), Qt::Key_K, Qt::ControlModifier);
    FindWindow* find = w->findWindow();
    ASSERT_NE(find, nullptr);
    const auto answer = clickAnswer(find->favouritesOnly(), since);
    ASSERT_TRUE(answer.has_value());
    EXPECT_LT(*answer, kAnswersWithin);
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(find->favouritesOnly()->isChecked());  // the click was handled
    EXPECT_FALSE(find->indexOpen());

    find->favouritesOnly()->click();
    QTest::keyClicks(find->queryField(), QStringLiteral("clang"));
    // A wait that long is told.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return find->statusLine()->text().contains(QStringLiteral("waiting for the index"));
        },
        10000))
        << find->statusLine()->text().toStdString();
    EXPECT_FALSE(find->indexOpen());

    writer.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->indexOpen(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->model()->rowCount() == 1; }, 20000));
    EXPECT_EQ(names(*find), std::vector<std::string>{"Gate_Clang.wav"});
    EXPECT_FALSE(find->statusLine()->text().contains(QStringLiteral("waiting")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find->scanning(); }, 20000));
}

// A library folder taken away is forgotten off the window's thread; the window may be gone
// before that ends (here the index's writer waits for another program's lock meanwhile).
TEST_F(FindWindowTest, AForgetThatOutlivesTheWindowComesBackToNothing) {
    LibraryFoldersSetting::write({path("/Wind"), path("/Doors")});
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("howl"), 1);

    const IndexFile index = IndexFile::open(tmp_.string() + "/cache");
    HeldByAnotherProcess writer(HeldByAnotherProcess::kWriteLock, indexFile());
    ASSERT_TRUE(writer.holding());
    find.setLibraryFolders({path("/Doors")});
    auto howls = [&index] { return LibraryIndex(index).find("howl", 10).total; };
    EXPECT_EQ(howls(), 1u) << "the forget waits for the lock";
    w.reset();

    writer.release();
    // Its result comes in, with no window to take it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return howls() == 0; }, 20000));
    QTest::qWait(200);
}

// A question the index cannot answer is asked again at the next look, and when it keeps
// failing, the status line says so.
TEST_F(FindWindowTest, AQuestionTheIndexCannotAnswerIsAskedAgainUntilItIs) {
    auto w = start();
    FindWindow& find = openFind(*w);
    search(find, QStringLiteral("clang"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find.scanning(); }, 20000));

    // The words' table taken away by another connection: every query fails.
    {
        SqliteConnection db(indexFile(), SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(db.handle(), 10000);
        ASSERT_EQ(db.run("DROP TABLE search"), SQLITE_OK);
    }
    find.queryField()->clear();
    QTest::keyClicks(find.queryField(), QStringLiteral("howl"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return find.statusLine()->text().contains(
                QStringLiteral("The index does not answer: trying again"));
        },
        10000))
        << find.statusLine()->text().toStdString();
    EXPECT_EQ(names(find), std::vector<std::string>{"Gate_Clang.wav"});  // not answered

    // Made again (empty): the question is answered at the next look, with nothing found.
    IndexFile::open(tmp_.string() + "/cache");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find.model()->rowCount() == 0; }, 10000));
    EXPECT_FALSE(find.statusLine()->text().contains(QStringLiteral("does not answer")))
        << find.statusLine()->text().toStdString();
}

// Lets a stalled share go after a while whatever happens, so that a window that waits for
// it fails the test rather than hanging it.
class ReleaseLater {
  public:
    ReleaseLater(StalledShare& share, std::chrono::seconds after)
        : thread_([this, &share, after] {
              std::unique_lock<std::mutex> guard(lock_);
              if (!changed_.wait_for(guard, after, [this] { return done_; })) share.releaseReads();
          }) {}
    ~ReleaseLater() {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool done_ = false;
    std::thread thread_;
};

// The favourites' folder on a share that stops answering: both windows answer meanwhile,
// starring works from memory, and the stars given are kept when the favourites come in.
TEST_F(FindWindowTest, FavouritesOnAShareThatStopsAnsweringHoldUpNeitherWindow) {
    if (!StalledShare::usable()) GTEST_SKIP() << "/dev/fuse is not available";
    const std::string source = tmp_.string() + "/share-files";
    fs::create_directories(source + "/stall-data");
    StalledShare share(TONELARK_STALLFS, source, tmp_.string() + "/share",
                       tmp_.string() + "/release");
    if (!share.mounted()) GTEST_SKIP() << "the FUSE folder could not be mounted";
    const ReleaseLater watchdog(share, 30s);
    favourites = tmp_.string() + "/share/stall-data";

    auto w = start();
    w->Dir1->setPath(path("/Wind"));
    QCoreApplication::processEvents();  // painted: the favourites are being read
    auto since = std::chrono::steady_clock::now();
    auto answer = clickAnswer(w->cmdStop, since);
    ASSERT_TRUE(answer.has_value());
    EXPECT_LT(*answer, kAnswersWithin);
    EXPECT_FALSE(w->starredFiles().loaded());

    // Ctrl+D stars at once, and the window goes on answering while the write waits.
    selectFile(*w, QStringLiteral("Howl_01.wav"));
    w->File1->setFocus();
    since = std::chrono::steady_clock::now();
    QTest::keyClick(w->File1, Qt::Key_D, Qt::ControlModifier);
    answer = clickAnswer(w->cmdStop, since);
    ASSERT_TRUE(answer.has_value());
    EXPECT_LT(*answer, kAnswersWithin);
    EXPECT_TRUE(w->starredFiles().starred(path("/Wind/Howl_01.wav")));

    // Find opens and answers; Favourites only lists the star from memory.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    since = std::chrono::steady_clock::now();
    QTest::keyClick(w.get(), Qt::Key_K, Qt::ControlModifier);
    FindWindow* find = w->findWindow();
    ASSERT_NE(find, nullptr);
    answer = clickAnswer(find->favouritesOnly(), since);
    ASSERT_TRUE(answer.has_value());
    EXPECT_LT(*answer, kAnswersWithin);
    ASSERT_TRUE(find->favouritesOnly()->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->model()->rowCount() == 1; }, 20000));
    EXPECT_EQ(names(*find), std::vector<std::string>{"Howl_01.wav"});
    EXPECT_FALSE(w->starredFiles().loaded()) << "the share answered before the checks ended";

    // The share answers again: the favourites come in, and the star given meanwhile stays.
    share.releaseReads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->starredFiles().loaded(); }, 20000));
    EXPECT_TRUE(w->starredFiles().starred(path("/Wind/Howl_01.wav")));
    EXPECT_EQ(w->starredFiles().all(), std::vector<std::string>{path("/Wind/Howl_01.wav")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find->scanning(); }, 20000));
}

// A scan stuck on a deep path of a share, in a narrow window: the path gives way, the
// counts and words before it are drawn whole.
TEST_F(FindWindowTest, AScanWaitingOnADeepPathKeepsTheWordsBeforeThePathWhole) {
    if (!StalledShare::usable()) GTEST_SKIP() << "/dev/fuse is not available";
    const std::string source = tmp_.string() + "/share-files";
    const std::string deep =
        "/Sound Effects/Foley and Ambience Recorded in the Field/Doors Gates and Windows";
    fs::create_directories(source + deep + "/stall-takes");
    StalledShare share(TONELARK_STALLFS, source, tmp_.string() + "/share",
                       tmp_.string() + "/release");
    if (!share.mounted()) GTEST_SKIP() << "the FUSE folder could not be mounted";
    const ReleaseLater watchdog(share, 30s);
    LibraryFoldersSetting::write({tmp_.string() + "/share/Sound Effects"});

    auto w = start();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_K, Qt::ControlModifier);
    FindWindow* find = w->findWindow();
    ASSERT_NE(find, nullptr);
    find->resize(480, find->height());
    QLabel* status = find->statusLine();
    const QString waiting = QStringLiteral("waiting for ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains(waiting); }, 20000))
        << status->text().toStdString();
    QCoreApplication::processEvents();
    const QString whole = status->text();
    const QString kept = whole.left(whole.indexOf(waiting) + waiting.size());
    const QFontMetrics metrics = status->fontMetrics();
    const int room = status->contentsRect().width();
    ASSERT_LT(metrics.horizontalAdvance(kept), room) << kept.toStdString();
    ASSERT_GT(metrics.horizontalAdvance(whole), room) << whole.toStdString();

    // Drawn as a label of those words alone draws them, up to where the path begins.
    QLabel plain(kept);
    plain.setFont(status->font());
    plain.setAlignment(status->alignment());
    plain.resize(status->size());
    const auto words = [&](QWidget& widget) {
        return widget.grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(0, 0, metrics.horizontalAdvance(kept.trimmed()), status->height());
    };
    EXPECT_EQ(words(*status), words(plain)) << whole.toStdString();

    share.releaseReads();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find->scanning(); }, 20000));
}

}  // namespace
}  // namespace tonelark
