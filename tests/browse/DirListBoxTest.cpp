#include "DirListBox.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <system_error>

#include "FixedVolumeSource.h"
#include "FolderItemDelegate.h"
#include "FolderPath.h"
#include "TempTree.h"

namespace tonelark {
namespace {

class DirListBoxTest : public ::testing::Test {
  protected:
    QTemporaryDir temp_;
    QString a_ = temp_.path() + "/A";
    QString b_ = temp_.path() + "/B";
    QString missing_ = temp_.path() + "/missing";
    FixedVolumeSource volumes_{{a_.toStdString(), b_.toStdString(), missing_.toStdString()}};
    DirListBox dirs_{volumes_};
    QStringList changes_;  // the path seen by each change()
    bool insideCall_ = false;
    bool changedOutsideACall_ = false;

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        MakeFolders(a_, {"Beta", "alpha", ".hidden", "Gamma/sub"});
        MakeFiles(a_, {"file.txt", "song.wav"});
        MakeFolders(b_, {"b1"});
        QObject::connect(&dirs_, &DirListBox::change, [this] {
            changes_.append(dirs_.path());
            if (!insideCall_) changedOutsideACall_ = true;
        });
    }

    QString SetPath(const QString& folder) {
        insideCall_ = true;
        const QString result = dirs_.setPath(folder);
        insideCall_ = false;
        return result;
    }

    QString SetDrive(const QString& drive) {
        insideCall_ = true;
        const QString result = dirs_.setDrive(drive);
        insideCall_ = false;
        return result;
    }

    QListWidgetItem* Row(const QString& text) {
        const QList<QListWidgetItem*> found = dirs_.findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.back();
    }

    QPoint CentreOf(const QString& text) { return dirs_.visualItemRect(Row(text)).center(); }

    void ShowOn(const QString& folder) {
        ASSERT_EQ(dirs_.setPath(folder), "");
        dirs_.resize(300, 600);
        dirs_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dirs_));
        changes_.clear();
    }
};

std::string Describe(std::errc error) {
    return std::make_error_code(error).message();
}

TEST_F(DirListBoxTest, SetPathEmitsChangeOnlyOnARealChange) {
    struct Step {
        const char* name;
        QString folder;
        QString path;
        int changes;
    };
    const Step steps[] = {
        {"first folder", a_, a_, 1},
        {"same folder again", a_, a_, 1},
        {"same folder with a separator", a_ + "/", a_, 1},
        {"sub-folder", a_ + "/Gamma", a_ + "/Gamma", 2},
        {"parent through dot-dot", a_ + "/Gamma/..", a_, 3},
        {"root of the file system", "/", "/", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(SetPath(step.folder), "");
        EXPECT_EQ(dirs_.path(), step.path);
        EXPECT_EQ(changes_.size(), step.changes);
    }
    EXPECT_EQ(changes_, (QStringList{a_, a_ + "/Gamma", a_, "/"}));
    EXPECT_FALSE(changedOutsideACall_);
}

TEST_F(DirListBoxTest, AFolderThatCannotBeListedLeavesThePathAlone) {
    ASSERT_EQ(SetPath(a_), "");
    const int rows = dirs_.count();
    struct Case {
        const char* name;
        QString folder;
        std::string description;
    };
    const Case cases[] = {
        {"missing folder", a_ + "/nothing", Describe(std::errc::no_such_file_or_directory)},
        {"a file", a_ + "/file.txt", Describe(std::errc::not_a_directory)},
        {"empty text", "", Describe(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString description = SetPath(c.folder);
        EXPECT_FALSE(description.isEmpty());
        EXPECT_EQ(description.toStdString(), c.description);
        EXPECT_EQ(dirs_.path(), a_);
        EXPECT_EQ(dirs_.count(), rows);
    }
    EXPECT_EQ(changes_.size(), 1);
}

TEST_F(DirListBoxTest, ShowsThePathFromTheRootThenTheSubFoldersSorted) {
    ASSERT_EQ(SetPath(a_), "");
    const std::vector<std::string> chain = FolderChain(a_.toStdString());
    const int depth = static_cast<int>(chain.size());
    ASSERT_EQ(dirs_.count(), depth + 3);
    for (int row = 0; row < depth; ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem* item = dirs_.item(row);
        EXPECT_EQ(item->data(DirListBox::PathRole).toString().toStdString(), chain[row]);
        EXPECT_EQ(item->data(FolderItemDelegate::LevelRole).toInt(), row);
    }
    EXPECT_EQ(dirs_.item(0)->text(), "/");
    EXPECT_EQ(dirs_.item(depth - 1)->text(), "A");
    EXPECT_EQ(dirs_.currentRow(), depth - 1);  // the folder shown is highlighted

    const QStringList subFolders = {"alpha", "Beta", "Gamma"};
    for (int i = 0; i < subFolders.size(); ++i) {
        SCOPED_TRACE(subFolders[i].toStdString());
        const QListWidgetItem* item = dirs_.item(depth + i);
        EXPECT_EQ(item->text(), subFolders[i]);
        EXPECT_EQ(item->data(DirListBox::PathRole).toString(), a_ + "/" + subFolders[i]);
        EXPECT_EQ(item->data(FolderItemDelegate::LevelRole).toInt(), depth);
    }
}

TEST_F(DirListBoxTest, SetDriveReturnsToEachDrivesLastFolder) {
    struct Step {
        const char* name;
        bool byDrive;
        QString target;
        QString path;
    };
    const Step steps[] = {
        {"unvisited drive opens at its root", true, b_, b_},
        {"folder on the other drive", false, a_ + "/Gamma/sub", a_ + "/Gamma/sub"},
        {"back to the second drive", true, b_, b_},
        {"a drive's remembered folder", true, a_, a_ + "/Gamma/sub"},
        {"a folder shown on the drive becomes its folder", false, b_ + "/b1", b_ + "/b1"},
        {"drive name with a separator", true, a_ + "/", a_ + "/Gamma/sub"},
        {"the second drive's new folder", true, b_, b_ + "/b1"},
    };
    int changes = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.byDrive ? SetDrive(step.target) : SetPath(step.target), "");
        EXPECT_EQ(dirs_.path(), step.path);
        EXPECT_EQ(changes_.size(), ++changes);
    }
    EXPECT_FALSE(changedOutsideACall_);
}

TEST_F(DirListBoxTest, ADriveWhoseRootIsMissingFails) {
    ASSERT_EQ(SetPath(a_ + "/Gamma"), "");
    const QString description = SetDrive(missing_);
    EXPECT_EQ(description.toStdString(), Describe(std::errc::no_such_file_or_directory));
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma");
    EXPECT_EQ(changes_.size(), 1);
    EXPECT_FALSE(SetDrive("").isEmpty());
    EXPECT_EQ(changes_.size(), 1);
}

TEST_F(DirListBoxTest, ARememberedFolderThatIsGoneGivesTheNearestOneAbove) {
    ASSERT_EQ(SetPath(a_ + "/Gamma/sub"), "");
    ASSERT_EQ(SetDrive(b_), "");
    ASSERT_TRUE(QDir(a_ + "/Gamma").rmdir("sub"));
    EXPECT_EQ(SetDrive(a_), "");
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma");
}

TEST_F(DirListBoxTest, OnlyOpeningAFolderChangesThePath) {
    ShowOn(a_);
    const int shownRow = dirs_.currentRow();

    QTest::mouseClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("Beta"));
    EXPECT_EQ(dirs_.currentItem(), Row("Beta"));
    QTest::keyClick(&dirs_, Qt::Key_Down);
    EXPECT_EQ(dirs_.currentItem(), Row("Gamma"));
    QTest::keyClick(&dirs_, Qt::Key_Home);
    EXPECT_EQ(dirs_.currentRow(), 0);
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_TRUE(changes_.isEmpty());
    ASSERT_NE(shownRow, 0);

    QTest::mouseDClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("Gamma"));
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma");
    EXPECT_EQ(changes_, QStringList{a_ + "/Gamma"});

    dirs_.setCurrentItem(Row("sub"));
    QTest::keyClick(&dirs_, Qt::Key_Return);
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma/sub");

    QTest::mouseDClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("A"));
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_EQ(changes_, (QStringList{a_ + "/Gamma", a_ + "/Gamma/sub", a_}));
}

TEST_F(DirListBoxTest, OpeningAFolderThatVanishedReportsIt) {
    ShowOn(a_);
    QSignalSpy failures(&dirs_, &DirListBox::openFailed);
    ASSERT_TRUE(QDir(a_).rmdir("Beta"));
    QTest::mouseDClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("Beta"));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).toString().toStdString(),
              Describe(std::errc::no_such_file_or_directory));
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_TRUE(changes_.isEmpty());
}

}  // namespace
}  // namespace tonelark
