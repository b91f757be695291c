/*
 * Exercises DirListBox, a folder list fed by a FixedVolumeSource of three drives in a temporary
 * tree: A, B and one that does not exist. Its rows show the chain of folders from the root down to
 * the folder shown, followed by that folder's visible sub-folders sorted. The fixture's SetPath
 * and SetDrive wrappers record each change() and flag any change emitted outside those calls. The
 * tests cover when change() fires, the error text on failure, per-drive memory, opening folders by
 * mouse or key, byte-exact names, long paths, scrolling, following the disk, and sharing one
 * listing with a reader called inside change().
 */
#include "browse/DirListBox.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <QScrollBar>
#include <system_error>

#include "TempTree.h"
#include "browse/DisplayName.h"
#include "browse/FixedVolumeSource.h"
#include "browse/FolderItemDelegate.h"
#include "browse/FolderPath.h"
#include "browse/FolderReader.h"

namespace tonelark {
namespace {

class DirListBoxTest : public ::testing::Test {
  protected:
    QTemporaryDir temp_;
    // Members initialise in declaration order, so temp_ exists before these paths are built from
    // it, and volumes_ exists before dirs_ is given it.
    std::string a_ = temp_.path().toStdString() + "/A";
    std::string b_ = temp_.path().toStdString() + "/B";
    std::string missing_ = temp_.path().toStdString() + "/missing";
    FixedVolumeSource volumes_{{a_, b_, missing_}};
    DirListBox dirs_{volumes_};
    std::vector<std::string> changes_;  // the path seen by each change()
    // Only the SetPath and SetDrive wrappers set insideCall_, so a change() arriving while it is
    // false counts as unprompted.
    bool insideCall_ = false;
    bool changedOutsideACall_ = false;

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // ".hidden" and the two files must never appear as rows, and "Gamma/sub" gives Gamma a
        // sub-folder for later tests.
        MakeFolders(a_, {"Beta", "alpha", ".hidden", "Gamma/sub"});
        MakeFiles(a_, {"file.txt", "song.wav"});
        MakeFolders(b_, {"b1"});
        // path() is read at the moment of emission, so changes_ shows the path the list had
        // already moved to.
        QObject::connect(&dirs_, &DirListBox::change, [this] {
            changes_.push_back(dirs_.path());
            if (!insideCall_) changedOutsideACall_ = true;
        });
    }

    QString SetPath(const std::string& folder) {
        insideCall_ = true;
        const QString result = dirs_.setPath(folder);
        insideCall_ = false;
        return result;
    }

    QString SetDrive(const std::string& drive) {
        insideCall_ = true;
        const QString result = dirs_.setDrive(drive);
        insideCall_ = false;
        return result;
    }

    QListWidgetItem* Row(const QString& text) {
        const QList<QListWidgetItem*> found = dirs_.findItems(text, Qt::MatchExactly);
        // When a name appears both in the chain and among the sub-folders, the last match is the
        // sub-folder row, since those rows follow the chain.
        return found.isEmpty() ? nullptr : found.back();
    }

    QPoint CentreOf(const QString& text) { return dirs_.visualItemRect(Row(text)).center(); }

    void ShowOn(const std::string& folder) {
        // Calls dirs_ directly and then clears changes_, so a test counts only the changes made
        // after the list is on screen.
        ASSERT_EQ(dirs_.setPath(folder), "");
        dirs_.resize(300, 600);
        dirs_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dirs_));
        changes_.clear();
    }
};

// Gives the system's message for an errc, which is the text setPath and setDrive are expected to
// return.
std::string Describe(std::errc error) {
    return std::make_error_code(error).message();
}

TEST_F(DirListBoxTest, SetPathEmitsChangeOnlyOnARealChange) {
    struct Step {
        const char* name;
        std::string folder;
        std::string path;
        std::size_t changes;
    };
    // "With a separator" names the same folder, so the count stays at 1. "Gamma/.." resolves to
    // a_, which differs from the current a_/Gamma, so it counts as a third change.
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
    EXPECT_EQ(changes_, (std::vector<std::string>{a_, a_ + "/Gamma", a_, "/"}));
    EXPECT_FALSE(changedOutsideACall_);
}

TEST_F(DirListBoxTest, AFolderThatCannotBeListedLeavesThePathAlone) {
    ASSERT_EQ(SetPath(a_), "");
    const int rows = dirs_.count();
    struct Case {
        const char* name;
        std::string folder;
        std::string description;
    };
    // Each failure returns the system message and leaves path(), the rows and the single change
    // from the first call untouched.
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
    EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(DirListBoxTest, ShowsThePathFromTheRootThenTheSubFoldersSorted) {
    ASSERT_EQ(SetPath(a_), "");
    const std::vector<std::string> chain = FolderChain(a_);
    const int depth = static_cast<int>(chain.size());
    // The rows are the chain plus exactly alpha, Beta and Gamma; the hidden folder and the two
    // files are left out.
    ASSERT_EQ(dirs_.count(), depth + 3);
    for (int row = 0; row < depth; ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem* item = dirs_.item(row);
        EXPECT_EQ(DirListBox::pathOf(item), chain[row]);
        // The level of a chain row equals its index, and every sub-folder sits one level below the
        // folder shown (level depth).
        EXPECT_EQ(item->data(FolderItemDelegate::LevelRole).toInt(), row);
    }
    EXPECT_EQ(dirs_.item(0)->text(), "/");
    EXPECT_EQ(dirs_.item(depth - 1)->text(), "A");
    EXPECT_EQ(dirs_.currentRow(), depth - 1);  // the folder shown is highlighted

    // The order is case-insensitive; byte order would put "Beta" and "Gamma" before "alpha".
    const QStringList subFolders = {"alpha", "Beta", "Gamma"};
    for (int i = 0; i < subFolders.size(); ++i) {
        SCOPED_TRACE(subFolders[i].toStdString());
        const QListWidgetItem* item = dirs_.item(depth + i);
        EXPECT_EQ(item->text(), subFolders[i]);
        EXPECT_EQ(DirListBox::pathOf(item), a_ + "/" + subFolders[i].toStdString());
        EXPECT_EQ(item->data(FolderItemDelegate::LevelRole).toInt(), depth);
    }
}

TEST_F(DirListBoxTest, SetDriveReturnsToEachDrivesLastFolder) {
    struct Step {
        const char* name;
        bool byDrive;
        std::string target;
        std::string path;
    };
    // Each drive remembers the last folder shown on it. "a_/" names the same drive as a_, and
    // every step moves to a new path, so each step adds exactly one change.
    const Step steps[] = {
        {"unvisited drive opens at its root", true, b_, b_},
        {"folder on the other drive", false, a_ + "/Gamma/sub", a_ + "/Gamma/sub"},
        {"back to the second drive", true, b_, b_},
        {"a drive's remembered folder", true, a_, a_ + "/Gamma/sub"},
        {"a folder shown on the drive becomes its folder", false, b_ + "/b1", b_ + "/b1"},
        {"drive name with a separator", true, a_ + "/", a_ + "/Gamma/sub"},
        {"the second drive's new folder", true, b_, b_ + "/b1"},
    };
    std::size_t changes = 0;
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
    // A drive whose root is missing fails with the no-such-file message and keeps the folder
    // shown; an empty drive name is refused too, and neither emits change().
    const QString description = SetDrive(missing_);
    EXPECT_EQ(description.toStdString(), Describe(std::errc::no_such_file_or_directory));
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma");
    EXPECT_EQ(changes_.size(), 1u);
    EXPECT_FALSE(SetDrive("").isEmpty());
    EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(DirListBoxTest, ARememberedFolderThatIsGoneGivesTheNearestOneAbove) {
    ASSERT_EQ(SetPath(a_ + "/Gamma/sub"), "");
    ASSERT_EQ(SetDrive(b_), "");
    // Removing the remembered a_/Gamma/sub makes setDrive fall back to its nearest surviving
    // ancestor, a_/Gamma.
    ASSERT_TRUE(QDir(QString::fromStdString(a_ + "/Gamma")).rmdir("sub"));
    EXPECT_EQ(SetDrive(a_), "");
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma");
}

TEST_F(DirListBoxTest, OnlyOpeningAFolderChangesThePath) {
    ShowOn(a_);
    const int shownRow = dirs_.currentRow();

    // A click, arrow keys and Home only move the highlight; the path and changes_ stay as they
    // were.
    QTest::mouseClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("Beta"));
    EXPECT_EQ(dirs_.currentItem(), Row("Beta"));
    QTest::keyClick(&dirs_, Qt::Key_Down);
    EXPECT_EQ(dirs_.currentItem(), Row("Gamma"));
    QTest::keyClick(&dirs_, Qt::Key_Home);
    EXPECT_EQ(dirs_.currentRow(), 0);
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_TRUE(changes_.empty());
    // Confirms Home really moved the highlight away from the row of the folder shown.
    ASSERT_NE(shownRow, 0);

    // A double-click opens a sub-folder, Return opens the highlighted row, and a double-click on a
    // chain row goes back up.
    QTest::mouseDClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("Gamma"));
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma");
    EXPECT_EQ(changes_, std::vector<std::string>{a_ + "/Gamma"});

    dirs_.setCurrentItem(Row("sub"));
    QTest::keyClick(&dirs_, Qt::Key_Return);
    EXPECT_EQ(dirs_.path(), a_ + "/Gamma/sub");

    QTest::mouseDClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("A"));
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_EQ(changes_, (std::vector<std::string>{a_ + "/Gamma", a_ + "/Gamma/sub", a_}));
}

TEST_F(DirListBoxTest, OpeningAFolderThatVanishedReportsIt) {
    ShowOn(a_);
    QSignalSpy failures(&dirs_, &DirListBox::openFailed);
    // Beta is removed after it was listed, so its row is still there to double-click and
    // openFailed reports the error instead of changing the path.
    ASSERT_TRUE(QDir(QString::fromStdString(a_)).rmdir("Beta"));
    QTest::mouseDClick(dirs_.viewport(), Qt::LeftButton, {}, CentreOf("Beta"));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).toString().toStdString(),
              Describe(std::errc::no_such_file_or_directory));
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(DirListBoxTest, OpensFoldersByTheirBytesWhateverTheirEncoding) {
    // clang-format off
    struct Case {
        const char* name;
        std::string folder;
    };
    // Names are raw bytes created with mkdir, so each row is found by its display text while
    // pathOf must give the exact bytes.
    const Case cases[] = {
        {.name = "Latin-1", .folder = "caf\xe9"},
        {.name = "invalid UTF-8", .folder = "\xff\xfe"},
        {.name = "valid UTF-8", .folder = "caf\xc3\xa9"},
        {.name = "CJK", .folder = "\xe9\x9f\xb3\xe6\xa5\xbd"},
        {.name = "newline", .folder = "two\nlines"},
        {.name = "leading dash", .folder = "-rf"},
    };
    // clang-format on
    for (const Case& c : cases) ASSERT_EQ(::mkdir((b_ + "/" + c.folder).c_str(), 0755), 0);
    ShowOn(b_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to b_ before each case because the previous case opened a sub-folder.
        ASSERT_EQ(SetPath(b_), "");
        const QList<QListWidgetItem*> found =
            dirs_.findItems(displayName(c.folder), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(DirListBox::pathOf(found.front()), b_ + "/" + c.folder);
        dirs_.setCurrentItem(found.front());
        QTest::keyClick(&dirs_, Qt::Key_Return);
        EXPECT_EQ(dirs_.path(), b_ + "/" + c.folder);
        EXPECT_EQ(dirs_.currentItem()->text(), displayName(c.folder));
    }
}

TEST_F(DirListBoxTest, ShowsFoldersOfAnyLengthTheSystemAllows) {
    for (std::size_t length : {std::size_t{1100}, std::size_t{4000}}) {
        SCOPED_TRACE(length);
        std::string folder = temp_.path().toStdString();
        // Adds 201-byte "/ddd…" pieces while another one fits, then pads with one last name to
        // reach the exact length. For example, a 20-byte temp path gets five pieces (1025 bytes)
        // and then "/" plus 74 'e's, giving 1100. Each name stays at 200 bytes or fewer.
        while (folder.size() + 201 <= length) {
            folder += "/" + std::string(200, 'd');
            ::mkdir(folder.c_str(), 0755);
        }
        folder += "/" + std::string(length - folder.size() - 1, 'e');
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((folder + "/inside").c_str(), 0755), 0);
        ASSERT_EQ(SetPath(folder), "");
        EXPECT_EQ(dirs_.path(), folder);
        // "inside" is the only sub-folder, so it is the last row.
        EXPECT_EQ(DirListBox::pathOf(dirs_.item(dirs_.count() - 1)), folder + "/inside");
    }
}

TEST_F(DirListBoxTest, TheFolderShownIsScrolledIntoViewHoweverDeep) {
    std::string deep = a_;
    for (int level = 0; level < 30; ++level) deep += "/level" + std::to_string(level);
    MakeFolders(a_, {QString::fromStdString(deep.substr(a_.size() + 1) + "/below")});
    dirs_.resize(153, 126);  // the folder list's size in the window
    dirs_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dirs_));
    ASSERT_EQ(SetPath(deep), "");
    // Lets queued layout and scrolling run before the row is measured.
    QCoreApplication::processEvents();
    const QListWidgetItem* shown = Row("level29");
    ASSERT_NE(shown, nullptr);
    const QRect row = dirs_.visualItemRect(shown);
    const QRect view = dirs_.viewport()->rect();
    const int level = shown->data(FolderItemDelegate::LevelRole).toInt();
    // nameStart is where the picture and name begin after the indent for the row's level, 30
    // levels deep. The checks need that row to be within the view vertically and horizontally
    // scrolled so it shows.
    const int nameStart = row.left() + FolderItemDelegate::indentFor(level, dirs_.fontMetrics());
    EXPECT_TRUE(view.contains(QPoint(view.center().x(), row.center().y()))) << row.y();
    EXPECT_GE(nameStart, 0);
    EXPECT_LT(nameStart + 20, view.width()) << "the picture and the start of the name show";
    EXPECT_GT(dirs_.horizontalScrollBar()->value(), 0);
}

TEST_F(DirListBoxTest, FollowsTheDiskWithoutRaisingChange) {
    ShowOn(a_);
    dirs_.setCurrentItem(Row("Gamma"));
    // Collects only the rows after the chain, which are the sub-folders.
    const auto subFolders = [this] {
        QStringList names;
        for (int row = static_cast<int>(FolderChain(a_).size()); row < dirs_.count(); ++row)
            names << dirs_.item(row)->text();
        return names;
    };
    MakeFolders(a_, {"delta", ".secret"});
    ASSERT_TRUE(QDir(QString::fromStdString(a_)).rmdir("Beta"));
    // The list follows the disk asynchronously, so the check polls for up to one second. Beta is
    // gone, delta is added in order, and ".secret" stays hidden.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return subFolders() == QStringList{"alpha", "delta", "Gamma"};
        },
        1000))
        << subFolders().join(",").toStdString();
    EXPECT_EQ(dirs_.currentItem(), Row("Gamma"));  // the highlight stays where it was
    EXPECT_EQ(dirs_.path(), a_);
    EXPECT_TRUE(changes_.empty());
}

// The folder list's change() hands its listing on: a reader told to list the same folder
// inside it gives that listing without going to the disk.
TEST_F(DirListBoxTest, OneListingServesWhoeverReadsTheFolderInsideChange) {
    class CountingReader : public FolderReader {
      public:
        int listings = 0;

      protected:
        // Counts each real disk listing while still listing through the base class.
        std::error_code list(const std::string& folder, FolderContents& contents) override {
            ++listings;
            return FolderReader::list(folder, contents);
        }
    };
    auto reader = std::make_shared<CountingReader>();
    dirs_.setFolderReader(reader);
    std::vector<std::string> seenInside;
    QObject::connect(&dirs_, &DirListBox::change, [&] {
        FolderContents contents;
        // A false (empty) error_code means the read succeeded.
        EXPECT_FALSE(reader->read(dirs_.path(), contents));
        seenInside = contents.folders();
    });
    ASSERT_EQ(SetPath(a_), "");
    // The single listing is the one DirListBox made itself; the read inside change() reused it.
    EXPECT_EQ(reader->listings, 1);
    // Sorted so the check does not depend on the order folders() returns.
    std::sort(seenInside.begin(), seenInside.end());
    EXPECT_EQ(seenInside, (std::vector<std::string>{"Beta", "Gamma", "alpha"}));
    FolderContents later;
    reader->read(a_, later);  // after change() the disk is read again
    EXPECT_EQ(reader->listings, 2);
}

}  // namespace
}  // namespace tonelark
