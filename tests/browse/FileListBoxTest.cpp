#include "FileListBox.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TempTree.h"

namespace tonelark {
namespace {

QStringList entries(const FileListBox& list) {
    QStringList entries;
    for (int row = 0; row < list.count(); ++row) entries.append(list.item(row)->text());
    return entries;
}

class FileListBoxTest : public ::testing::Test {
  protected:
    QTemporaryDir temp_;
    QString sounds_ = temp_.path() + "/sounds";
    QString empty_ = temp_.path() + "/empty";
    FileListBox files_;
    QSignalSpy pathChanges_{&files_, &FileListBox::pathChange};
    QSignalSpy clicks_{&files_, &FileListBox::click};
    QSignalSpy doubleClicks_{&files_, &FileListBox::dblClick};

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        MakeFolders(sounds_, {"q.wav"});
        MakeFiles(sounds_, {"x.WAV", "y.wav", "z.wave", ".hidden.wav", "a.txt", "b.wav", "C.wav",
                            "wav", "a.wav.bak"});
        MakeFolders(empty_, {"sub.wav"});
    }

    void ShowOn(const QString& folder) {
        files_.setPath(folder);
        files_.resize(300, 400);
        files_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&files_));
        clicks_.clear();
    }

    QPoint CentreOf(int row) { return files_.visualItemRect(files_.item(row)).center(); }
};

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
        QString folder;
        int count;
        int pathChanges;
    };
    const Step steps[] = {
        {"first folder", sounds_, 4, 1},
        {"same folder", sounds_, 4, 1},
        {"same folder with a separator", sounds_ + "/", 4, 1},
        {"folder without sounds", empty_, 0, 2},
        {"missing folder lists nothing", temp_.path() + "/missing", 0, 3},
        {"back again", sounds_, 4, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        files_.setPath(step.folder);
        EXPECT_EQ(files_.listCount(), step.count);
        EXPECT_EQ(pathChanges_.count(), step.pathChanges);
    }
    EXPECT_EQ(files_.path(), sounds_);
}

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
        QString fileName;
        int clicks;
    };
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
    QTest::keyClick(&files_, Qt::Key_Down);
    EXPECT_EQ(files_.fileName(), "b.wav");
    EXPECT_EQ(clicks_.count(), 1);
}

TEST_F(FileListBoxTest, MouseClicksRaiseClickWhenTheSelectionChanges) {
    ShowOn(sounds_);
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(files_.fileName(), "x.WAV");
    EXPECT_EQ(clicks_.count(), 1);
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(clicks_.count(), 1);
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(0));
    EXPECT_EQ(files_.fileName(), "b.wav");
    EXPECT_EQ(clicks_.count(), 2);
    EXPECT_EQ(doubleClicks_.count(), 0);

    // Neither a click beside the entries nor a Ctrl+click empties the selection.
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, {}, QPoint(10, files_.height() - 5));
    QTest::mouseClick(files_.viewport(), Qt::LeftButton, Qt::ControlModifier, CentreOf(0));
    QTest::keyClick(&files_, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(files_.fileName(), "b.wav");
    EXPECT_EQ(clicks_.count(), 2);
}

TEST_F(FileListBoxTest, SetPathClearsTheSelectionWithoutClick) {
    ShowOn(sounds_);
    QTest::keyClick(&files_, Qt::Key_Down);
    ASSERT_EQ(clicks_.count(), 1);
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

    QString nameSeen;
    QObject::connect(&files_, &FileListBox::dblClick, [&] { nameSeen = files_.fileName(); });
    QTest::mouseDClick(files_.viewport(), Qt::LeftButton, {}, CentreOf(3));
    EXPECT_EQ(doubleClicks_.count(), 1);
    EXPECT_EQ(nameSeen, "y.wav");

    QTest::keyClick(&files_, Qt::Key_Up);
    QTest::keyClick(&files_, Qt::Key_Enter);
    EXPECT_EQ(doubleClicks_.count(), 2);
    EXPECT_EQ(nameSeen, "x.WAV");

    const QPoint belowTheEntries(10, files_.viewport()->height() - 5);
    QTest::mouseDClick(files_.viewport(), Qt::LeftButton, {}, belowTheEntries);
    EXPECT_EQ(doubleClicks_.count(), 2);
}

}  // namespace
}  // namespace tonelark
