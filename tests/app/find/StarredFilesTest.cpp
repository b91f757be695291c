#include "app/find/StarredFiles.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/Favourites.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

using Paths = std::vector<std::string>;

class StarredFilesTest : public ::testing::Test {
  protected:
    // What the favourites' file holds, read as another Tonelark would.
    Paths onDisk() const { return Favourites(folder()).all(); }
    std::string folder() const { return tmp_.string() + "/data"; }

    TempFolder tmp_;
};

TEST_F(StarredFilesTest, NothingIsStarredUntilTheFavouritesAreRead) {
    {
        Favourites favourites(folder());
        favourites.toggle("/music/a.wav");
        favourites.toggle("/music/b.wav");
    }
    StarredFiles starred(folder());
    QSignalSpy changed(&starred, &StarredFiles::changed);
    EXPECT_FALSE(starred.starred("/music/a.wav"));  // nothing read before it is asked
    starred.refresh();
    EXPECT_FALSE(starred.loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return starred.loaded(); }, 10000));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(starred.starred("/music/a.wav"));
    EXPECT_FALSE(starred.starred("/music/c.wav"));
    EXPECT_EQ(starred.all(), (Paths{"/music/a.wav", "/music/b.wav"}));
    EXPECT_FALSE(starred.inMemory());

    // Read afresh: what another Tonelark starred meanwhile comes in.
    Favourites(folder()).toggle("/music/c.wav");
    starred.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, 10000));
    EXPECT_EQ(starred.all(), (Paths{"/music/a.wav", "/music/b.wav", "/music/c.wav"}));
}

TEST_F(StarredFilesTest, StarsAreAnsweredAtOnceAndWrittenInTheOrderGiven) {
    {
        StarredFiles starred(folder());
        starred.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return starred.loaded(); }, 10000));
        struct Step {
            const char* path;
            bool starredAfter;
        };
        const Step steps[] = {{"/music/a.wav", true},  {"/music/b.wav", true},
                              {"/music/a.wav", false}, {"/music/c.wav", true},
                              {"/music/a.wav", true},  {"/music/b.wav", false}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.path);
            EXPECT_EQ(starred.toggle(step.path), step.starredAfter);
            EXPECT_EQ(starred.starred(step.path), step.starredAfter);
        }
        EXPECT_EQ(starred.all(), (Paths{"/music/c.wav", "/music/a.wav"}));
    }
    // Gone, with every write made, in order: a later star is later in the list.
    EXPECT_EQ(onDisk(), (Paths{"/music/c.wav", "/music/a.wav"}));
}

TEST_F(StarredFilesTest, StarsGivenBeforeTheFavouritesAreReadAreKept) {
    Favourites(folder()).toggle("/music/a.wav");
    StarredFiles starred(folder());
    std::vector<Paths> seen;  // what each read left
    QObject::connect(&starred, &StarredFiles::changed, [&] { seen.push_back(starred.all()); });
    starred.refresh();
    // Given before the read comes in (it cannot come in before the test lets events run).
    EXPECT_TRUE(starred.toggle("/music/b.wav"));
    EXPECT_FALSE(starred.loaded());
    // A second read, asked after that star and before the next.
    starred.refresh();
    EXPECT_TRUE(starred.toggle("/music/c.wav"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, 10000));
    EXPECT_TRUE(starred.loaded());
    const Paths all{"/music/a.wav", "/music/b.wav", "/music/c.wav"};
    EXPECT_EQ(seen[0], all);
    EXPECT_EQ(seen[1], all);
}

TEST_F(StarredFilesTest, AFavouritesFileThatCannotBeUsedLeavesThemInMemory) {
    // A file where the folder should be: nothing can be made there.
    std::ofstream(folder()) << "not a folder";
    StarredFiles starred(folder());
    starred.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return starred.loaded(); }, 10000));
    EXPECT_TRUE(starred.inMemory());
    EXPECT_TRUE(starred.toggle("/music/a.wav"));
    EXPECT_TRUE(starred.starred("/music/a.wav"));
}

}  // namespace
}  // namespace tonelark
