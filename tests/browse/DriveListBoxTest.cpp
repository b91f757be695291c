/*
 * Tests DriveListBox, a combo box of mount folders taken from a volume source, with drive() as the
 * current one. setDrive picks the deepest listed folder that holds the given absolute path by
 * whole path components. If no listed drive holds it, setDrive reads the source again, and it
 * ignores relative or empty text. refresh() and opening the popup also re-read the source, but the
 * current drive stays listed until another is chosen. change() fires only on a real change,
 * whether it comes from setDrive or from the user.
 */
#include "browse/DriveListBox.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

#include "browse/FixedVolumeSource.h"

namespace tonelark {
namespace {

// Returns the combo box's item texts in row order.
QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int row = 0; row < box.count(); ++row) items.append(box.itemText(row));
    return items;
}

class DriveListBoxTest : public ::testing::Test {
  protected:
    FixedVolumeSource volumes_{{"/", "/home", "/mnt/a", "/mnt/b"}};
    DriveListBox drives_{volumes_};
    // The drive seen by each change(), and whether it came inside a setDrive call.
    QStringList changes_;
    bool insideCall_ = false;
    std::vector<bool> changedInside_;

    void SetUp() override {
        QObject::connect(&drives_, &DriveListBox::change, [this] {
            changes_.append(QString::fromStdString(drives_.drive()));
            changedInside_.push_back(insideCall_);
        });
    }

    void SetDrive(const std::string& text) {
        insideCall_ = true;
        drives_.setDrive(text);
        insideCall_ = false;
    }
};

TEST_F(DriveListBoxTest, StartsOnTheFirstListedDrive) {
    EXPECT_EQ(drives_.drive(), "/");
    EXPECT_EQ(Items(drives_), (QStringList{"/", "/home", "/mnt/a", "/mnt/b"}));
}

TEST_F(DriveListBoxTest, EmitsChangeOnlyWhenTheDriveReallyChanges) {
    struct Step {
        const char* name;
        std::string text;
        std::string drive;
        int changes;
    };
    // "/mnt/ab/x" is not under "/mnt/a", because "ab" and "a" are different components, so it
    // falls back to "/".
    const Step steps[] = {
        {"path on another drive", "/mnt/a/x/y", "/mnt/a", 1},
        {"another path on that drive", "/mnt/a/z", "/mnt/a", 1},
        {"the drive's own name", "/mnt/a", "/mnt/a", 1},
        {"name with a trailing separator", "/mnt/a/", "/mnt/a", 1},
        {"longer name is another drive", "/mnt/ab/x", "/", 2},
        {"drive by its name", "/home", "/home", 3},
        {"relative text names no drive", "mnt/b", "/home", 3},
        {"empty text names no drive", "", "/home", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SetDrive(step.text);
        EXPECT_EQ(drives_.drive(), step.drive);
        EXPECT_EQ(drives_.currentText().toStdString(), step.drive);
        EXPECT_EQ(changes_.size(), step.changes);
    }
    EXPECT_EQ(changes_, (QStringList{"/mnt/a", "/", "/home"}));
    EXPECT_EQ(changedInside_, (std::vector<bool>{true, true, true}));
}

TEST_F(DriveListBoxTest, TheUserChoosingADriveEmitsChange) {
    // Keys on the closed combo box change the selection and emit change(), even though setDrive is
    // never called.
    QTest::keyClick(&drives_, Qt::Key_Down);
    EXPECT_EQ(drives_.drive(), "/home");
    QTest::keyClick(&drives_, Qt::Key_End);
    EXPECT_EQ(drives_.drive(), "/mnt/b");
    EXPECT_EQ(changes_, (QStringList{"/home", "/mnt/b"}));
}

TEST_F(DriveListBoxTest, SetDriveFindsADriveMountedSinceTheLastRead) {
    FixedVolumeSource volumes({"/home", "/mnt/a"});
    DriveListBox drives(volumes);
    QSignalSpy changes(&drives, &DriveListBox::change);
    // The drives change after the list was built, so setDrive must read the source again to find
    // "/media/stick".
    volumes.setMountFolders({"/home", "/media/stick", "/mnt/a"});
    drives.setDrive("/media/stick/sounds");
    EXPECT_EQ(drives.drive(), "/media/stick");
    EXPECT_EQ(changes.count(), 1);
    drives.setDrive("/usr/share");  // held by no drive, even after a fresh read
    EXPECT_EQ(drives.drive(), "/media/stick");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(DriveListBoxTest, RefreshKeepsTheCurrentDriveEvenWhenItIsGone) {
    SetDrive("/mnt/a");
    // "/mnt/a" has left the source, but it stays listed in sorted position because it is current,
    // and no change() fires.
    volumes_.setMountFolders({"/", "/home", "/media/new", "/mnt/b"});
    drives_.refresh();
    EXPECT_EQ(drives_.drive(), "/mnt/a");
    EXPECT_EQ(drives_.currentText(), "/mnt/a");
    EXPECT_EQ(Items(drives_), (QStringList{"/", "/home", "/media/new", "/mnt/a", "/mnt/b"}));
    EXPECT_EQ(changes_.size(), 1);

    // Once another drive is chosen, the next read drops the one that left.
    SetDrive("/media/new");
    drives_.refresh();
    EXPECT_EQ(Items(drives_), (QStringList{"/", "/home", "/media/new", "/mnt/b"}));
    EXPECT_EQ(drives_.drive(), "/media/new");
    EXPECT_EQ(changes_.size(), 2);
}

TEST_F(DriveListBoxTest, RefreshInsideChangeKeepsTheNewDrive) {
    // The drive recovery refreshes the list from inside the drive list's own change().
    QObject::connect(&drives_, &DriveListBox::change, [this] { drives_.refresh(); });
    // The refresh inside the handler keeps "/mnt/b" and emits no further change(), so exactly one
    // change is recorded.
    SetDrive("/mnt/b");
    EXPECT_EQ(drives_.drive(), "/mnt/b");
    EXPECT_EQ(drives_.currentText(), "/mnt/b");
    EXPECT_EQ(changes_.size(), 1);
}

TEST_F(DriveListBoxTest, OpeningTheListReadsTheVolumesAgainWithoutChange) {
    drives_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drives_));
    SetDrive("/mnt/a");
    changes_.clear();
    volumes_.setMountFolders({"/", "/home", "/media/stick", "/mnt/b"});
    // Opening the popup re-reads the volumes; the gone "/mnt/a" stays listed while it is current.
    drives_.showPopup();
    EXPECT_EQ(Items(drives_), (QStringList{"/", "/home", "/media/stick", "/mnt/a", "/mnt/b"}));
    drives_.hidePopup();
    EXPECT_EQ(drives_.drive(), "/mnt/a");  // the current drive stays until left
    EXPECT_TRUE(changes_.isEmpty());

    SetDrive("/media/stick");
    drives_.showPopup();
    EXPECT_EQ(Items(drives_), (QStringList{"/", "/home", "/media/stick", "/mnt/b"}));
    drives_.hidePopup();
    EXPECT_EQ(changes_, QStringList{"/media/stick"});
}

TEST(DriveListBox, ShowsDriveNamesOfAnyBytesAndKeepsThem) {
    // The name keeps its raw bytes in drive() and listedDrives(), while the combo box shows the
    // byte escaped as \xE9.
    FixedVolumeSource volumes({"/", "/media/caf\xe9"});
    DriveListBox drives(volumes);
    drives.setDrive("/media/caf\xe9/x");
    EXPECT_EQ(drives.drive(), "/media/caf\xe9");
    EXPECT_EQ(drives.currentText(), "/media/caf\\xE9");
    EXPECT_EQ(drives.listedDrives(), (std::vector<std::string>{"/", "/media/caf\xe9"}));
}

// With no drives listed, drive() is empty and setDrive finds nothing to select.
TEST(DriveListBox, AnEmptySourceGivesNoDrive) {
    FixedVolumeSource volumes({});
    DriveListBox drives(volumes);
    EXPECT_EQ(drives.drive(), "");
    drives.setDrive("/x");
    EXPECT_EQ(drives.drive(), "");
}

}  // namespace
}  // namespace tonelark
