/*
 * Tests what the index, the scanner and the favourites do when things go wrong. The cases are: a
 * damaged or foreign index file, a cache folder that cannot be written, a full disk, a scanning
 * process killed mid-way, two processes scanning at once, and favourites whose store is lost or
 * unusable. The fixture puts one WAV file in a library folder and makes an empty cache folder, and
 * expectWorking scans into an index and checks that a query finds that sound. Scan children are
 * separate processes started with posix_spawn and reaped with waitpid.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LibraryFixture.h"
#include "browse/ListedFileRule.h"
#include "library/Favourites.h"
#include "library/IndexFile.h"
#include "library/LibraryIndex.h"
#include "library/LibraryScanner.h"
#include "support/TempFolder.h"

// Handed to posix_spawn so the child runs with the test's own environment.
extern char** environ;

namespace tonelark {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// The scanner takes only the names ListedFileRule matches, with "wav" as the string for that
// choice. It scans root and waits up to 60 s. A timeout fails the test, but the progress reached
// so far is still returned.
ScanProgress scanInto(const IndexFile& index, const std::string& root) {
    LibraryScanner scanner(
        index, [rule = ListedFileRule()](const std::string& name) { return rule.matches(name); },
        "wav");
    scanner.scan({root});
    EXPECT_TRUE(scanner.waitUntilIdle(60s));
    return scanner.progress();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One sound in a library folder, and a cache folder for the index.
class IndexFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeFolders(library_);
        test::writeWave(library_ + "/Creaky_Door.wav");
        test::makeFolders(cache_);
    }

    // The index works: a scan fills it and a query finds the sound.
    void expectWorking(const IndexFile& index) {
        // writeFailure 0 means no write to the index failed during the scan.
        EXPECT_EQ(scanInto(index, library_).writeFailure, 0);
        EXPECT_EQ(test::namesOf(LibraryIndex(index).find("creaky", 10)), Names{"Creaky_Door.wav"});
    }

    TempFolder temp_;
    // Declared after temp_, so temp_ is built first and its path is ready here.
    std::string library_ = temp_.string() + "/Library";
    std::string cache_ = temp_.string() + "/cache";
    // The file the tests overwrite with damaged or foreign content before IndexFile::open looks in
    // the cache folder.
    std::string indexPath_ = cache_ + "/index.sqlite";
};

TEST_F(IndexFaultsTest, ADamagedOrForeignFileIsMovedAsideAndRebuilt) {
    struct Case {
        const char* label;
        std::function<void(const std::string& path)> make;
    };
    // Gives a maker that creates a real SQLite database at the path and runs sql in it, failing
    // the test if SQLite refuses.
    const auto sqlite = [](const char* sql) {
        return [sql](const std::string& path) {
            SqliteConnection db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            ASSERT_EQ(db.run(sql), SQLITE_OK) << db.lastError();
        };
    };
    // Each case leaves a different unusable file where the index goes. None may be used as the
    // index, and each must be moved aside byte for byte.
    const Case cases[] = {
        {"garbage", [](const std::string& path) { std::ofstream(path) << std::string(5000, 'x'); }},
        {"an SQLite header over garbage",
         [](const std::string& path) {
             // The explicit length keeps the trailing NUL, so the first 16 bytes are a whole
             // SQLite header with non-database bytes after it.
             std::ofstream(path, std::ios::binary)
                 << std::string("SQLite format 3\0", 16) << std::string(4080, '\xEE');
         }},
        {"another program's database", sqlite("CREATE TABLE notes(text)")},
        {"another program's id", sqlite("PRAGMA application_id = 42; CREATE TABLE t(x)")},
        {"a later version of the index",
         sqlite("PRAGMA application_id = 1416522859; PRAGMA user_version = 99;"
                "CREATE TABLE files(x)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty cache folder, so the previous case's rebuilt index and
        // moved-aside file are gone.
        std::filesystem::remove_all(cache_);
        test::makeFolders(cache_);
        c.make(indexPath_);
        // The bytes before opening, to prove the moved-aside copy is unchanged.
        const std::string before = readAll(indexPath_);

        const IndexFile index = IndexFile::open(cache_);
        EXPECT_EQ(index.state(), IndexFile::State::rebuilt);
        EXPECT_EQ(readAll(index.movedAside()), before) << "the damaged file is kept, untouched";
        expectWorking(index);
        // A second open finds the rebuilt index and takes it as it is.
        EXPECT_EQ(IndexFile::open(cache_).state(), IndexFile::State::ready);
    }
}

TEST_F(IndexFaultsTest, AFolderThatCannotBeWrittenLeavesTheIndexInMemory) {
    // A cache folder that is read-only, empty or holding an index made before.
    for (const bool withIndex : {false, true}) {
        SCOPED_TRACE(withIndex ? "an index there" : "empty");
        std::filesystem::remove_all(cache_);
        // With withIndex, a working index is made first, so the read-only folder then holds one.
        if (withIndex) expectWorking(IndexFile::open(cache_));
        test::makeFolders(cache_);
        ::chmod(cache_.c_str(), 0555);
        // Root could write into a 0555 folder anyway, so the open runs on a thread without the
        // override capabilities. The mode is put back before any skip, so TempFolder can remove
        // the folder.
        bool ran = test::runWithoutOverride([&] {
            const IndexFile index = IndexFile::open(cache_);
            EXPECT_EQ(index.state(), IndexFile::State::inMemory);
            expectWorking(index);
        });
        ::chmod(cache_.c_str(), 0755);
        if (!ran) GTEST_SKIP() << "this system does not let a thread drop its capabilities";
    }
    // The path of the folder leads through a file.
    std::ofstream(temp_.string() + "/plain") << "x";
    // A folder cannot be made below a plain file whatever the user's rights, so this case needs no
    // capability drop.
    const IndexFile index = IndexFile::open(temp_.string() + "/plain/cache");
    EXPECT_EQ(index.state(), IndexFile::State::inMemory);
    expectWorking(index);
}

// A full disk stops the scan with SQLITE_FULL, while the same library still indexes whole into
// memory.
TEST_F(IndexFaultsTest, AFullDiskStopsTheScanAndMemoryTakesOver) {
    // A file system of 160 KiB: room for the index's tables, not for 400 files' rows.
    if (::mount("tmpfs", cache_.c_str(), "tmpfs", 0, "size=160k") != 0) {
        GTEST_SKIP() << "this system does not let the test mount a small file system";
    }
    // The long descriptions make each row large, so the 160 KiB fill before all 400 rows are
    // written.
    for (int i = 0; i < 400; ++i) {
        test::writeWave(library_ + "/Take " + std::to_string(i) + ".wav",
                        "A long description of take " + std::to_string(i) +
                            " that the index keeps word for word, to fill the disk sooner");
    }
    test::ageTree(library_);
    ScanProgress full;
    std::size_t committed = 0;
    {
        // Scoped so the index's connections close before the small file system is detached.
        const IndexFile index = IndexFile::open(cache_);
        EXPECT_EQ(index.state(), IndexFile::State::ready);
        full = scanInto(index, library_);
        // A limit of 1 is enough, since only the total of committed rows is wanted.
        committed = LibraryIndex(index).find("take", 1).total;
    }
    ::umount2(cache_.c_str(), MNT_DETACH);
    // The scan reports SQLITE_FULL instead of ending as if it had succeeded.
    EXPECT_EQ(full.writeFailure, SQLITE_FULL);
    EXPECT_LT(committed, 400u) << "the disk was meant to fill";

    // Memory has no such limit, so the same library indexes all 400 files there.
    const IndexFile memory = IndexFile::inMemory();
    EXPECT_EQ(scanInto(memory, library_).writeFailure, 0);
    EXPECT_EQ(LibraryIndex(memory).find("take", 1).total, 400u);
}

// Starts tests/library's scan child; gives its process id.
pid_t startScanChild(const std::string& cache, const std::string& library, int pauseMicroseconds) {
    // The pause per file goes to the child as its third argument.
    const std::string pause = std::to_string(pauseMicroseconds);
    // argv[0] is the program posix_spawn runs, and the array ends with nullptr as exec requires.
    // posix_spawn takes char* const*, hence the const_cast, and it does not write through the
    // strings.
    const char* argv[] = {TONELARK_SCAN_CHILD, cache.c_str(), library.c_str(), pause.c_str(),
                          nullptr};
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
}

// Blocks until the child ends and gives its raw status for WIFEXITED and WIFSIGNALED. waitpid's
// own result is not checked.
int waitForChild(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Several folders of sounds named Take 1 ... Take n.
void writeTakes(const std::string& library, int folders, int perFolder) {
    // Names are numbered across folders (f * perFolder + i), so each take is unique in the
    // library: 5 folders of 300 give Take 0 to Take 1499.
    for (int f = 0; f < folders; ++f) {
        const std::string folder = library + "/Session " + std::to_string(f);
        test::makeFolders(folder);
        for (int i = 0; i < perFolder; ++i) {
            test::writeWave(folder + "/Take " + std::to_string(f * perFolder + i) + ".wav");
        }
    }
    // Aged so the scanner trusts the folders' times.
    test::ageTree(library);
}

TEST_F(IndexFaultsTest, AKillMidScanLosesOnlyTheLastBatchAndTheNextScanGoesOn) {
    constexpr int kFiles = 1500;
    writeTakes(library_, 5, kFiles / 5);
    const IndexFile index = IndexFile::open(cache_);
    // 2000 µs a file over 1500 files is about 3 s of scanning, time enough to kill it part way.
    const pid_t child = startScanChild(cache_, library_, 2000);  // 2 ms a file: 3 s in all
    LibraryIndex reader(index);
    // Counts the committed takes through the test's own connection to the same file.
    const auto takes = [&] { return static_cast<int>(reader.find("take", 1).total); };
    int committed = 0;
    // Polls every 5 ms, at most 2000 times (about 10 s), until 300 takes are committed.
    for (int i = 0; i < 2000 && committed < 300; ++i) {
        std::this_thread::sleep_for(5ms);
        committed = takes();
    }
    // SIGKILL leaves the child no chance to close or finish a write, as in a crash.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    const int status = waitForChild(child);
    // A normal exit would mean the scan finished first, and the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the scan ended before the kill";
    committed = takes();
    EXPECT_GE(committed, 300);
    // Between 300 and 1499 committed: the kill landed mid-scan, and the committed batches survived
    // it.
    EXPECT_LT(committed, kFiles);

    const IndexFile reopened = IndexFile::open(cache_);
    // ready, not rebuilt: the killed writer left a usable file behind.
    EXPECT_EQ(reopened.state(), IndexFile::State::ready);
    const ScanProgress next = scanInto(reopened, library_);
    // Only files not yet committed are read again. For example, 900 committed leaves 600 headers
    // to read.
    EXPECT_EQ(next.headersRead, kFiles - committed) << "what was committed is not read again";
    EXPECT_EQ(LibraryIndex(reopened).find("take", 10).total, static_cast<std::size_t>(kFiles));
}

TEST_F(IndexFaultsTest, TwoProcessesScanningAtOnceShareTheIndex) {
    constexpr int kFiles = 600;
    writeTakes(library_, 3, kFiles / 3);
    const IndexFile index = IndexFile::open(cache_);
    // With no pause, both children scan the same library into the same cache at full speed.
    const pid_t first = startScanChild(cache_, library_, 0);
    const pid_t second = startScanChild(cache_, library_, 0);
    // Queries answer all along, never more than each file once.
    LibraryIndex reader(index);
    // Fifty queries 10 ms apart, about half a second, while the children write.
    for (int i = 0; i < 50; ++i) {
        const FoundSounds found = reader.find("take", 10);
        // A total above 600 would mean one file counted twice by the two writers.
        EXPECT_LE(found.total, static_cast<std::size_t>(kFiles));
        std::this_thread::sleep_for(10ms);
    }
    const int firstStatus = waitForChild(first);
    const int secondStatus = waitForChild(second);
    // Exit code 0 means the child's scan ended with no write failure. The child gives 2, 3 or 4
    // for bad arguments, an index that is not ready, or a write failure.
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus;
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
    EXPECT_EQ(reader.find("take", 10).total, static_cast<std::size_t>(kFiles));
    // 601: the 600 takes plus the fixture's Creaky_Door.wav, since both children scan the whole
    // library folder.
    EXPECT_EQ(reader.fileCount(), kFiles + 1) << "the takes and the library's first sound";
}

TEST_F(IndexFaultsTest, FavouritesOutliveTheIndexAndShowMissingFiles) {
    // Favourites keep their own store in this folder, apart from the cache, so removing the cache
    // leaves them intact.
    const std::string data = temp_.string() + "/data";
    const std::string inLibrary = library_ + "/Creaky_Door.wav";
    const std::string elsewhere = temp_.string() + "/Elsewhere/Door_Slam.wav";
    const std::string doomed = library_ + "/Door_Gone.wav";
    test::makeFolders(temp_.string() + "/Elsewhere");
    test::writeWave(elsewhere);
    test::writeWave(doomed);
    {
        Favourites favourites(data);
        ASSERT_EQ(favourites.state(), Favourites::State::ready);
        EXPECT_TRUE(favourites.toggle(inLibrary));
        EXPECT_TRUE(favourites.toggle(elsewhere));
        EXPECT_TRUE(favourites.toggle(doomed));
        // A path to no file, with bytes outside plain ASCII, can still be starred. toggle returns
        // the new state, so the second call unstars it.
        EXPECT_TRUE(favourites.toggle("/no/such/\xFF\xFE.wav"));
        EXPECT_FALSE(favourites.toggle("/no/such/\xFF\xFE.wav"));
    }
    // The index is filled and then deleted outright, and Door_Gone.wav removed, before a new
    // Favourites is made.
    expectWorking(IndexFile::open(cache_));
    std::filesystem::remove_all(cache_);
    std::filesystem::remove(doomed);

    Favourites favourites(data);  // as after a restart
    EXPECT_TRUE(favourites.starred(inLibrary));
    // Only exact paths are starred, not the folder that holds a starred file.
    EXPECT_FALSE(favourites.starred(library_));
    // A fresh index knows Creaky_Door.wav. Door_Slam.wav lies outside the library, and
    // Door_Gone.wav no longer exists.
    const IndexFile index = IndexFile::open(cache_);
    scanInto(index, library_);
    LibraryIndex reader(index);
    // An empty query to findAmong lists every favourite, indexed or not, in name order.
    const FoundSounds all = reader.findAmong("", favourites.all(), 100);
    ASSERT_EQ(test::namesOf(all), (Names{"Creaky_Door.wav", "Door_Gone.wav", "Door_Slam.wav"}));
    EXPECT_FALSE(all.shown[0].missing);
    // Inside a library, folder is relative to the library folder, so a file at its top gives an
    // empty string.
    EXPECT_EQ(all.shown[0].folder, "") << "in the library folder itself";
    EXPECT_FALSE(all.shown[0].facts.empty()) << "known to the index";
    EXPECT_TRUE(all.shown[1].missing);
    EXPECT_FALSE(all.shown[2].missing);
    // Outside any library, folder is the full path of the folder.
    EXPECT_EQ(all.shown[2].folder, temp_.string() + "/Elsewhere");

    EXPECT_EQ(test::namesOf(reader.findAmong("slam", favourites.all(), 100)),
              Names{"Door_Slam.wav"});
    // For a favourite outside the index, its folder's name is matched too.
    EXPECT_EQ(test::namesOf(reader.findAmong("elsewhere", favourites.all(), 100)),
              Names{"Door_Slam.wav"});
    EXPECT_FALSE(favourites.toggle(doomed)) << "a missing file is unstarred like any other";
    // Unstarring the missing file leaves two favourites.
    EXPECT_EQ(reader.findAmong("", favourites.all(), 100).total, 2u);
}

TEST_F(IndexFaultsTest, FavouritesThatCannotBeKeptWorkForTheRun) {
    // A folder leading through a file, and another program's database in its place.
    std::ofstream(temp_.string() + "/plain") << "x";
    const std::string foreign = temp_.string() + "/foreign";
    test::makeFolders(foreign);
    {
        // A database with a layout other than the favourites' stands where Favourites opens its
        // file.
        SqliteConnection db(foreign + "/favourites.sqlite",
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.run("CREATE TABLE notes(text)");
    }
    const std::string foreignBytes = readAll(foreign + "/favourites.sqlite");
    // Neither a folder below a plain file nor a foreign database is used. Each falls back to a
    // store in memory that still takes toggles.
    for (const std::string& folder : {temp_.string() + "/plain/data", foreign}) {
        SCOPED_TRACE(folder);
        Favourites favourites(folder);
        EXPECT_EQ(favourites.state(), Favourites::State::inMemory);
        EXPECT_TRUE(favourites.toggle("/a.wav"));
        EXPECT_EQ(favourites.all(), Names{"/a.wav"});
    }
    // The foreign database is neither written nor replaced.
    EXPECT_EQ(readAll(foreign + "/favourites.sqlite"), foreignBytes);
}

}  // namespace
}  // namespace tonelark
