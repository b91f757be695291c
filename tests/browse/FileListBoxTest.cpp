/*
 * Drives a FileListBox through a temporary folder tree and checks what it lists, which signals it
 * raises, and when it raises them. The fixture builds a "sounds" folder with matching files, files
 * that do not match, a hidden file and a folder named like a sound. It also builds an "empty"
 * folder that holds only such a folder. Three QSignalSpy members count pathChange, click and
 * dblClick from construction on. Tests that send keys or mouse clicks first call ShowOn, which
 * lists a folder, shows the widget, waits until it is exposed and clears the click count.
 */
#include "browse/FileListBox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempTree.h"
#include "browse/DisplayName.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

// Reads back the shown text of every row, top to bottom, so a test can compare the whole list in
// one expectation.
QStringList entries(const FileListBox& list) {
    QStringList entries;
    for (int row = 0; row < list.count(); ++row) entries.append(list.item(row)->text());
    return entries;
}

class FileListBoxTest : public ::testing::Test {
  protected:
    QTemporaryDir temp_;
    // These paths are built from temp_ during construction, so temp_ must stay declared before
    // them; the folders themselves are made only in SetUp.
    std::string sounds_ = temp_.path().toStdString() + "/sounds";
    std::string empty_ = temp_.path().toStdString() + "/empty";
    FileListBox files_;
    // The spies are declared after files_ because members are built in order and they connect to
    // it; they count from then on, so pathChanges_ includes every setPath a test makes.
    QSignalSpy pathChanges_{&files_, &FileListBox::pathChange};
    QSignalSpy clicks_{&files_, &FileListBox::click};
    QSignalSpy doubleClicks_{&files_, &FileListBox::dblClick};

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // q.wav is made as a folder, so the list must leave out folders even when their names
        // match the pattern.
        MakeFolders(sounds_, {"q.wav"});
        // The tests expect only x.WAV, y.wav, b.wav and C.wav to be listed: z.wave, a.txt, "wav"
        // and a.wav.bak do not match "*.wav", and .hidden.wav is left out.
        MakeFiles(sounds_, {"x.WAV", "y.wav", "z.wave", ".hidden.wav", "a.txt", "b.wav", "C.wav",
                            "wav", "a.wav.bak"});
        // empty_ holds only a folder with a matching name, so listing it gives no entries.
        MakeFolders(empty_, {"sub.wav"});
    }

    void ShowOn(const std::string& folder) {
        files_.setPath(folder);
        files_.resize(300, 400);
        files_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&files_));
        // Clearing after the widget is shown drops any click raised while it was shown and
        // focused, so tests count only their own input.
        clicks_.clear();
    }

    // Gives the row's centre in viewport coordinates, because mouse events are sent to
    // files_.viewport() and not to the list itself.
    QPoint CentreOf(int row) { return files_.visualItemRect(files_.item(row)).center(); }
};

// Matching ignores letter case (x.WAV is listed), and so does the order: b, C, x, y. Listing a
// folder selects nothing.
TEST_F(FileListBoxTest, ListsMatchingFilesSortedWithoutLetterCase) {
    EXPECT_EQ(files_.pattern(), "*.wav");
    files_.setPath(sounds_);
    EXPECT_EQ(files_.path(), sounds_);
    EXPECT_EQ(entries(files_), (QStringList{"b.wav", "C.wav", "x.WAV", "y.wav"}));
    EXPECT_EQ(files_.listCount(), 4);
    EXPECT_EQ(files_.fileName(), "");
    EXPECT_TRUE(files_.selectedItems().isEmpty());
}

TEST_F(FileListBoxTest, PathChangeOnlyOnARealChange) {
    struct Step {
        const char* name;
        std::string folder;
        int count;
        int pathChanges;
    };
    // Each step's pathChanges is the running total since the fixture was built. Setting the same
    // folder again, even with a trailing separator, adds nothing; each different folder adds one,
    // even a folder that does not exist.
    const Step steps[] = {
        {"first folder", sounds_, 4, 1},
        {"same folder", sounds_, 4, 1},
        {"same folder with a separator", sounds_ + "/", 4, 1},
        {"folder without sounds", empty_, 0, 2},
        {"missing folder lists nothing", temp_.path().toStdString() + "/missing", 0, 3},
        {"back again", sounds_, 4, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        files_.setPath(step.folder);
        EXPECT_EQ(files_.listCount(), step.count);
        EXPECT_EQ(pathChanges_.count(), step.pathChanges);
    }
    // The path read back is the last folder set, without the trailing separator.
    EXPECT_EQ(files_.path(), sounds_);
}

// Setting the folder already shown reads the disk again, so a.wav now comes first of five entries,
// yet pathChange stays at one.
TEST_F(FileListBoxTest, SettingTheSamePathListsTheFolderAgain) {
    files_.setPath(sounds_);
    MakeFiles(sounds_, {"a.wav"});
    files_.setPath(sounds_);
    EXPECT_EQ(files_.listCount(), 5);
    EXPECT_EQ(files_.item(0)->text(), "a.wav");
    EXPECT_EQ(pathChanges_.count(), 1);
}

TEST_F(FileListBoxTest, PathChangeSeesTheNewList) {
    int countSeen = -1;
    // The handler runs inside setPath. Reading 4 and then 0 shows that the list is refilled before
    // pathChange is emitted.
    QObject::connect(&files_, &FileListBox::pathChange, [&] { countSeen = files_.listCount(); });
    files_.setPath(sounds_);
    EXPECT_EQ(countSeen, 4);
    files_.setPath(empty_);
    EXPECT_EQ(countSeen, 0);
}

TEST_F(FileListBoxTest, KeysThatMoveTheSelectionRaiseClick) {
    ShowOn(sounds_);
    struct Step {
        const char* name;
        Qt::Key key;
        std::string fileName;
        int clicks;
    };
    // The click count rises only when the selected entry changes: Down at the last row leaves
    // y.wav selected and the count at 3.
    const Step steps[] = {
        {"first down selects the first entry", Qt::Key_Down, "b.wav", 1},
        {"down", Qt::Key_Down, "C.wav", 2},
        {"end", Qt::Key_End, "y.wav", 3},
        {"down at the end moves nothing", Qt::Key_Down, "y.wav", 3},
        {"up", Qt::Key_Up, "x.WAV", 4},
        {"home", Qt::Key_Home, "b.wav", 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QTest::keyClick(&files_, step.key);
        EXPECT_EQ(files_.fileName(), step.fileName);
        EXPECT_EQ(clicks_.count(), step.clicks);
    }
}

TEST_F(FileListBoxTest, FirstArrowAfterFocusSelectsTheEntryAlreadyCurrent) {
    ShowOn(sounds_);
    // Gaining focus makes the first entry current without selecting it.
    files_.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Down selects the current row, b.wav, instead of moving on to C.wav, and raises one click.
    QTest::keyClick(&files_, Qt::Key_Down);
    EXPECT_EQ(files_.fileName(), "b.wav");
    EXPECT_EQ(clicks_.count(), 1);
}

TEST_F(FileListBoxTest, MouseClicksRaiseClickWhenTheSelectionChanges) {
    ShowOn(sounds_);
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(files_.fileName(), "x.WAV");
    EXPECT_EQ(clicks_.count(), 1);
    // Clicking the entry that is already selected raises no further click.
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(clicks_.count(), 1);
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(0));
    EXPECT_EQ(files_.fileName(), "b.wav");
    EXPECT_EQ(clicks_.count(), 2);
    EXPECT_EQ(doubleClicks_.count(), 0);

    // Neither a click beside the entries nor a Ctrl+click empties the selection.
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, QPoint(10, files_.height() - 5));
    // A Ctrl+click and a Ctrl+Space on the selected row both leave it selected and raise no click.
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, Qt::ControlModifier, CentreOf(0));
    QTest::keyClick(&files_, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(files_.fileName(), "b.wav");
    EXPECT_EQ(clicks_.count(), 2);
}

TEST_F(FileListBoxTest, SetPathClearsTheSelectionWithoutClick) {
    ShowOn(sounds_);
    QTest::keyClick(&files_, Qt::Key_Down);
    ASSERT_EQ(clicks_.count(), 1);
    // Changing folder drops the selection without a click, and returning to sounds_ does not bring
    // it back.
    files_.setPath(empty_);
    EXPECT_EQ(files_.fileName(), "");
    files_.setPath(sounds_);
    EXPECT_EQ(files_.fileName(), "");
    EXPECT_EQ(clicks_.count(), 1);
}

TEST_F(FileListBoxTest, DoubleClickAndEnterRaiseDblClick) {
    ShowOn(sounds_);
    QTest::keyClick(&files_, Qt::Key_Return);  // nothing selected yet
    EXPECT_EQ(doubleClicks_.count(), 0);

    std::string nameSeen;
    // The name is read inside the handler, which shows the entry is already selected when dblClick
    // is raised.
    QObject::connect(&files_, &FileListBox::dblClick, [&] { nameSeen = files_.fileName(); });
    QTest::mouseDClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(3));
    EXPECT_EQ(doubleClicks_.count(), 1);
    EXPECT_EQ(nameSeen, "y.wav");

    QTest::keyClick(&files_, Qt::Key_Up);
    // Up moves the selection to x.WAV; then the keypad Enter key raises dblClick for it, just as
    // Return would.
    QTest::keyClick(&files_, Qt::Key_Enter);
    EXPECT_EQ(doubleClicks_.count(), 2);
    EXPECT_EQ(nameSeen, "x.WAV");

    // In the 400-pixel-high widget this point lies below the four rows, so the double-click hits
    // no entry and raises nothing.
    const QPoint belowTheEntries(10, files_.viewport()->height() - 5);
    QTest::mouseDClick(files_.viewport(), Qt::LeftButton, {}, belowTheEntries);
    EXPECT_EQ(doubleClicks_.count(), 2);
}

// Names that only the bytes can tell apart, and that no text conversion may touch.
TEST_F(FileListBoxTest, KeepsEachNameAsTheListingsBytes) {
    const std::string odd = temp_.path().toStdString() + "/odd";
    ASSERT_EQ(::mkdir(odd.c_str(), 0755), 0);
    // Each name is written to disk as raw bytes. The list must give back exactly these bytes
    // through nameAt, whatever text it shows.
    const std::vector<std::string> names = {"caf\xe9.wav",  "caf\xe8.wav",
                                            "\xff\xfe.wav", "two\nlines.wav",
                                            "-dash.wav",    "\xe9\x9f\xb3\xe6\xa5\xbd.wav"};
    for (const std::string& name : names) {
        std::ofstream(odd + "/" + name) << "x";
    }
    files_.setPath(odd);
    ASSERT_EQ(files_.listCount(), static_cast<int>(names.size()));
    std::vector<std::string> listed;
    for (int row = 0; row < files_.count(); ++row) {
        SCOPED_TRACE(row);
        listed.push_back(files_.nameAt(row));
        // The shown text is displayName of the bytes, while nameAt and fullPathAt keep the bytes
        // themselves.
        EXPECT_EQ(files_.item(row)->text(), displayName(files_.nameAt(row)));
        EXPECT_EQ(files_.fullPathAt(row), odd + "/" + files_.nameAt(row));
        // The bytes name a file that is there.
        EXPECT_EQ(::access(files_.fullPathAt(row).c_str(), F_OK), 0);
    }
    // Both sides are sorted by bytes, so only the set of names is compared here, not the list's
    // own order.
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    files_.setCurrentRow(1);
    EXPECT_EQ(files_.fileName(), files_.nameAt(1));
    EXPECT_EQ(files_.selectedFullPath(), odd + "/" + files_.nameAt(1));
    // A row one past the last gives an empty path rather than failing.
    EXPECT_EQ(files_.fullPathAt(files_.count()), "");
}

// Folder paths of 1100 and 4000 bytes are each checked to have exactly that length. The list must
// read them back unchanged and join them with the file name.
TEST_F(FileListBoxTest, ListsFoldersOfAnyLengthTheSystemAllows) {
    for (std::size_t length : {std::size_t{1100}, std::size_t{4000}}) {
        SCOPED_TRACE(length);
        const std::string folder = makeFolderOfLength(temp_.path().toStdString(), length);
        ASSERT_EQ(folder.size(), length);
        std::ofstream(folder + "/deep.wav") << "x";
        files_.setPath(folder);
        EXPECT_EQ(files_.path(), folder);
        ASSERT_EQ(files_.listCount(), 1);
        EXPECT_EQ(files_.fullPathAt(0), folder + "/deep.wav");
    }
}

// Once shown, the widget follows its folder. Files that are created, renamed or removed show up in
// the list within a second, no signal is raised, and the selection stays on its file by name.
TEST_F(FileListBoxTest, FollowsTheDiskWithoutRaisingAnything) {
    ShowOn(sounds_);
    QTest::keyClick(&files_, Qt::Key_Down);
    QTest::keyClick(&files_, Qt::Key_Down);
    ASSERT_EQ(files_.fileName(), "C.wav");
    clicks_.clear();
    pathChanges_.clear();
    // qWaitFor runs the event loop while it polls, so the change the widget picks up from the disk
    // can arrive; it returns false after 1000 ms.
    const auto entriesBecome = [this](const QStringList& wanted) {
        return QTest::qWaitFor([&] { return entries(files_) == wanted; }, 1000);
    };

    MakeFiles(sounds_, {"a.wav", "new.WAV", "ignored.txt"});
    EXPECT_TRUE(entriesBecome({"a.wav", "b.wav", "C.wav", "new.WAV", "x.WAV", "y.wav"}));
    EXPECT_EQ(files_.fileName(), "C.wav");  // the selection stays on its file

    ASSERT_EQ(::rename((sounds_ + "/y.wav").c_str(), (sounds_ + "/z.wav").c_str()), 0);
    ASSERT_EQ(::unlink((sounds_ + "/b.wav").c_str()), 0);
    EXPECT_TRUE(entriesBecome({"a.wav", "C.wav", "new.WAV", "x.WAV", "z.wav"}));
    EXPECT_EQ(files_.fileName(), "C.wav");

    // The selected file goes: nothing is selected, and nothing else is either.
    ASSERT_EQ(::unlink((sounds_ + "/C.wav").c_str()), 0);
    EXPECT_TRUE(entriesBecome({"a.wav", "new.WAV", "x.WAV", "z.wav"}));
    // When the selected file is removed, the selection is emptied and no other row takes its
    // place.
    EXPECT_EQ(files_.fileName(), "");
    EXPECT_TRUE(files_.selectedItems().isEmpty());

    EXPECT_EQ(clicks_.count(), 0);
    EXPECT_EQ(doubleClicks_.count(), 0);
    EXPECT_EQ(pathChanges_.count(), 0);
    EXPECT_EQ(files_.path(), sounds_);
}

// After setPath moves to empty_, a file added to sounds_ must not appear; only now.wav from empty_
// does.
TEST_F(FileListBoxTest, StopsFollowingAFolderItHasLeft) {
    ShowOn(sounds_);
    files_.setPath(empty_);
    MakeFiles(sounds_, {"late.wav"});
    MakeFiles(empty_, {"now.wav"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(files_) == QStringList{"now.wav"}; }, 1000));
    // Compared once more so that, if the wait failed, the message shows the list actually on
    // screen.
    EXPECT_EQ(entries(files_), QStringList{"now.wav"});
}

}  // namespace
}  // namespace tonelark
