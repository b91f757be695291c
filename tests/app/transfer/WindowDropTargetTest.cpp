#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowTransferTest.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/transfer/WindowDropTarget.h"
#include "support/ModalAnswerer.h"

namespace tonelark {
namespace {

std::unique_ptr<QMimeData> uriList(const QByteArray& lines) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), lines);
    return data;
}

QByteArray urlOf(const QString& path) {
    return "file://" + QFile::encodeName(path).toPercentEncoding("/") + "\r\n";
}

// Sends a drag's entering and its drop to the window; tells whether each was accepted.
struct DropAnswer {
    bool enterAccepted;
    Qt::DropAction enterAction;
    bool dropAccepted;
};

DropAnswer dropOn(frmPlay& w, const QMimeData& data,
                  Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QDropEvent drop(QPointF(at), offered, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    // The drop is answered first; what it opens follows from the event loop.
    QApplication::sendPostedEvents(w.findChild<WindowDropTarget*>(), QEvent::MetaCall);
    EXPECT_TRUE(loadFinished(w));
    return {enter.isAccepted(), enter.dropAction(), drop.isAccepted()};
}

TEST_F(WindowTransferTest, DroppingAFolderOpensItAsTheUserWould) {
    auto w = start();
    w->File1->setCurrentRow(0);
    ASSERT_TRUE(loadFinished(*w));
    ASSERT_GT(greenPixels(*w->waveForm), 0);
    forgetEvents();

    const DropAnswer answer = dropOn(*w, *uriList(urlOf(other)));
    EXPECT_TRUE(answer.enterAccepted);
    EXPECT_EQ(answer.enterAction, Qt::CopyAction);
    EXPECT_TRUE(answer.dropAccepted);
    // The folder list moves, the file list and the strip follow; the drive list follows
    // once, without moving the folder list again.
    EXPECT_EQ(eventsBesides("Drive1 Change"),
              (std::vector<std::string>{"File1 PathChange", "Dir1 Change"}));
    EXPECT_EQ(countOf("Drive1 Change"), 1);
    EXPECT_EQ(w->Dir1->path(), (other).toStdString());
    EXPECT_EQ(w->File1->path(), (other).toStdString());
    EXPECT_EQ(w->Drive1->drive(), (volB).toStdString());
    EXPECT_TRUE(w->bDriveChange);
    EXPECT_EQ(w->File1->fileName(), "");
    EXPECT_EQ(greenPixels(*w->waveForm), 0);
    EXPECT_TRUE(plays.empty());
    EXPECT_EQ(DefaultPathSetting::read(volA.toStdString()), music.toStdString());

    // Back to the folder on A: the drive list follows again.
    forgetEvents();
    dropOn(*w, *uriList(urlOf(music)));
    EXPECT_EQ(eventsBesides("Drive1 Change"),
              (std::vector<std::string>{"File1 PathChange", "Dir1 Change"}));
    EXPECT_EQ(countOf("Drive1 Change"), 1);
    EXPECT_EQ(w->Drive1->drive(), (volA).toStdString());
    // A folder on the same drive: the folder's events only.
    forgetEvents();
    dropOn(*w, *uriList(urlOf(music + "/..")));
    EXPECT_EQ(events, (std::vector<std::string>{"File1 PathChange", "Dir1 Change"}));
    EXPECT_EQ(w->Dir1->path(), (volA).toStdString());
}

// The file drawn last, dropped from another folder (a result of Find, or a file manager's
// entry): the change of folder cleared the strip, and selecting it loads nothing; the
// drop draws it again, as Ctrl+Return in Find does.
TEST_F(WindowTransferTest, DroppingTheFileDrawnLastFromAnotherFolderDrawsItAgain) {
    auto w = start();
    const std::string a = (music + "/a.wav").toStdString();
    selectFile(*w, QStringLiteral("a.wav"));
    ASSERT_EQ(w->sLastFile, a);
    const int drawn = greenPixels(*w->waveForm);
    ASSERT_GT(drawn, 0);
    w->Dir1->setPath(other.toStdString());
    ASSERT_EQ(greenPixels(*w->waveForm), 0);
    forgetEvents();

    dropOn(*w, *uriList(urlOf(music + "/a.wav")));
    EXPECT_EQ(w->Dir1->path(), music.toStdString());
    EXPECT_EQ(w->File1->fileName(), "a.wav");
    EXPECT_EQ(greenPixels(*w->waveForm), drawn);
    EXPECT_TRUE(w->cmdPlay->isEnabled());
    EXPECT_EQ(plays, std::vector<std::string>{a}) << "AutoPlay plays it, as a click";
}

TEST_F(WindowTransferTest, DroppingAWaveFileOpensItsFolderAndSelectsItAsAClick) {
    auto w = start();
    const DropAnswer answer = dropOn(*w, *uriList(urlOf(other + "/c.wav")));
    EXPECT_TRUE(answer.enterAccepted);
    EXPECT_TRUE(answer.dropAccepted);
    EXPECT_EQ(eventsBesides("Drive1 Change"),
              (std::vector<std::string>{"File1 PathChange", "Dir1 Change", "File1 Click"}));
    EXPECT_EQ(countOf("Drive1 Change"), 1);
    EXPECT_EQ(w->Dir1->path(), (other).toStdString());
    EXPECT_EQ(w->File1->fileName(), "c.wav");
    EXPECT_EQ(plays, std::vector<std::string>{(other + "/c.wav").toStdString()});
    EXPECT_EQ(w->sLastFile, (other + "/c.wav").toStdString());
    EXPECT_TRUE(w->sampleStore().bLoaded);
    EXPECT_GT(greenPixels(*w->waveForm), 0);
    EXPECT_TRUE(w->cmdPlay->isEnabled());

    // The file already selected, dropped again: nothing changes, as a click on it.
    forgetEvents();
    dropOn(*w, *uriList(urlOf(other + "/c.wav")));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(plays.empty());

    // A name with a space and non-ASCII letters, from another folder.
    forgetEvents();
    dropOn(*w, *uriList(urlOf(music + "/t\u00f6n \u00e9.wav")));
    EXPECT_EQ(w->File1->fileName(), "t\u00f6n \u00e9.wav");
    EXPECT_EQ(plays, std::vector<std::string>{(music + "/t\u00f6n \u00e9.wav").toStdString()});
    EXPECT_EQ(DefaultPathSetting::read(volA.toStdString()), music.toStdString());

    // The pattern matches without regard to letter case, as the file list does.
    writeFile(other + "/LOUD.WAV", WavFixture::pcm(1, 8, {{128}, {200}}));
    dropOn(*w, *uriList(urlOf(other + "/LOUD.WAV")));
    EXPECT_EQ(w->File1->fileName(), "LOUD.WAV");
}

// A file named in bytes that are not UTF-8, dropped as the URL a file manager sends for it.
// Each drop starts from another volume's folder, so it opens the file's folder first.
TEST_F(WindowTransferTest, DroppingAFileNamedInBytesThatAreNotUtf8SelectsExactlyThatFile) {
    const std::string latin1Folder = bytesOf(volB) + "/d\xE9mos";
    ASSERT_TRUE(std::filesystem::create_directory(latin1Folder));
    std::filesystem::copy_file(bytesOf(music) + "/" + kLatin1Name,
                               latin1Folder + "/" + kLatin1Name);
    struct Case {
        const char* name;
        QString startIn;
        QByteArray url;
        std::string folder;
    };
    const Case cases[] = {
        {"in a UTF-8 folder", other, "file://" + QFile::encodeName(volA) + "/music/caf%E9.wav",
         bytesOf(music)},
        {"in a folder named in Latin-1", volA,
         "file://" + QFile::encodeName(volB) + "/d%E9mos/caf%E9.wav", latin1Folder},
    };
    auto w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropOn(*w, *uriList(urlOf(c.startIn)));
        ASSERT_EQ(w->Dir1->path(), bytesOf(c.startIn));
        ASSERT_EQ(greenPixels(*w->waveForm), 0);
        forgetEvents();

        const DropAnswer answer = dropOn(*w, *uriList(c.url + "\r\n"));
        EXPECT_TRUE(answer.enterAccepted);
        EXPECT_TRUE(answer.dropAccepted);
        EXPECT_EQ(eventsBesides("Drive1 Change"),
                  (std::vector<std::string>{"File1 PathChange", "Dir1 Change", "File1 Click"}));
        EXPECT_EQ(countOf("Drive1 Change"), 1);
        const std::string file = c.folder + "/" + kLatin1Name;
        EXPECT_EQ(w->Dir1->path(), c.folder);
        EXPECT_EQ(w->File1->path(), c.folder);
        EXPECT_EQ(w->File1->fileName(), kLatin1Name);
        EXPECT_EQ(plays, std::vector<std::string>{file});
        EXPECT_EQ(w->sLastFile, file);
        EXPECT_TRUE(w->sampleStore().bLoaded);
        EXPECT_GT(greenPixels(*w->waveForm), 0);
        EXPECT_TRUE(w->cmdPlay->isEnabled());
    }
    EXPECT_EQ(DefaultPathSetting::read(volA.toStdString()), music.toStdString());
}

// What the list offers for an entry dragged out is what the window takes back in: the
// same file, not one whose name was re-encoded on the way.
TEST_F(WindowTransferTest, AnEntryDraggedOutAndDroppedBackIsTheSameFile) {
    auto w = start();
    const QPoint at = centreOf(*w, "caf\\xE9.wav");
    ASSERT_FALSE(at.isNull());
    pressMoveRelease(*w, at, {at + QPoint(QApplication::startDragDistance() + 1, 0)});
    ASSERT_EQ(drags.size(), 1u);
    dropOn(*w, *uriList(urlOf(other)));
    forgetEvents();

    dropOn(*w, *uriList(drags[0].uriList));
    EXPECT_EQ(w->File1->fileName(), kLatin1Name);
    EXPECT_EQ(plays, std::vector<std::string>{bytesOf(music) + "/" + kLatin1Name});
    EXPECT_TRUE(w->sampleStore().bLoaded);
}

TEST_F(WindowTransferTest, AnythingElseDroppedIsRefused) {
    auto w = start();
    w->File1->setCurrentRow(0);
    ASSERT_TRUE(loadFinished(*w));
    forgetEvents();
    struct Case {
        const char* name;
        std::unique_ptr<QMimeData> data;
        Qt::DropActions offered;
    };
    auto text = std::make_unique<QMimeData>();
    text->setText(other);
    Case cases[] = {
        {"not a WAV file", uriList(urlOf(other + "/notes.txt")), Qt::CopyAction},
        {"missing file", uriList(urlOf(other + "/gone.wav")), Qt::CopyAction},
        {"two files", uriList(urlOf(other + "/c.wav") + urlOf(music + "/a.wav")), Qt::CopyAction},
        {"remote URL", uriList("http://example.org/c.wav\r\n"), Qt::CopyAction},
        {"text, no URL", std::move(text), Qt::CopyAction},
        {"a move only", uriList(urlOf(other)), Qt::MoveAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DropAnswer answer = dropOn(*w, *c.data, c.offered);
        EXPECT_FALSE(answer.enterAccepted);
        EXPECT_FALSE(answer.dropAccepted);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(w->Dir1->path(), (music).toStdString());
        EXPECT_EQ(w->File1->fileName(), "a.wav");
    }
}

TEST_F(WindowTransferTest, AFolderGoneBeforeTheDropOpensSaysWhyAndMovesNothing) {
    auto w = start();
    forgetEvents();
    const QString gone = volB + "/gone";
    QDir().mkpath(gone);
    const auto dropped = WindowDropTarget::classify(*uriList(urlOf(gone)), w->File1->rule());
    ASSERT_EQ(dropped.kind, WindowDropTarget::Kind::folder);
    QDir(gone).removeRecursively();

    ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Ok)});
    EXPECT_FALSE(w->findChild<WindowDropTarget*>()->open(dropped));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.seen()[0].title, "Tonelark");
    EXPECT_FALSE(answerer.seen()[0].text.isEmpty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(w->Dir1->path(), (music).toStdString());
    EXPECT_EQ(w->Drive1->drive(), (volA).toStdString());
}

}  // namespace
}  // namespace tonelark
