/*
 * Tests LibraryScanner filling an index from a library folder, and LibraryIndex finding and
 * ranking sounds in it. The fixture builds a small tree of five WAV files and a text file, ages it
 * so folder times are trusted, and opens an index in a cache folder of its own. scan() runs a
 * fresh scanner over a folder to completion, and find() gives the names of up to 1000 matches in
 * rank order. Tests then change the tree between scans and check what the scanner reads again,
 * removes or keeps, including under locks, loops, locked folders and FUSE shares that fail or
 * hang.
 */
#include "library/LibraryScanner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LibraryFixture.h"
#include "browse/ListedFileRule.h"
#include "library/IndexFile.h"
#include "library/LibraryIndex.h"
#include "support/HeldByAnotherProcess.h"
#include "support/MirrorShare.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

using test::namesOf;
using test::writeWave;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// A library folder on disk, its index in a cache folder of its own, a scanner and a reader.
class ScannerTest : public ::testing::Test {
  protected:
    // temp_ is declared first, so it exists before the index opens in its cache folder.
    ScannerTest()
        : root_(temp_.string() + "/Library"), index_(IndexFile::open(temp_.string() + "/cache")) {}

    void SetUp() override {
        // With the root, this makes four folders: the root, Doors, Doors/Wood and Metal.
        test::makeFolders(root_ + "/Doors/Wood");
        test::makeFolders(root_ + "/Metal");
        writeWave(root_ + "/Doors/Wood/Creaky_Door-03.wav");
        writeWave(root_ + "/Doors/Wood/Knock.wav");
        writeWave(root_ + "/Doors/DoorCreak2.wav");
        // The one described file, which makes "heavy" a description match.
        writeWave(root_ + "/Metal/Slam.wav", "Heavy door slam");
        writeWave(root_ + "/Metal/B\xE4sse.WAV");  // Latin-1 bytes
        std::ofstream(root_ + "/Doors/notes.txt") << "door door";
        test::ageTree(root_);
        // Checked here rather than in the constructor, since gtest's ASSERT needs a function
        // returning void.
        ASSERT_EQ(index_.state(), IndexFile::State::ready);
    }

    ScanProgress scan() { return scan(root_); }
    ScanProgress scan(const std::string& folder) {
        LibraryScanner scanner(
            index_,
            [rule = ListedFileRule()](const std::string& name) { return rule.matches(name); },
            "wav");
        scanner.scan({folder});
        EXPECT_TRUE(scanner.waitUntilIdle(60s));
        return scanner.progress();
    }

    // A limit of 1000 is above any count here, so every match is returned.
    Names find(const std::string& query) { return namesOf(LibraryIndex(index_).find(query, 1000)); }

    TempFolder temp_;
    std::string root_;
    IndexFile index_;
};

TEST_F(ScannerTest, FindsByNameThenDescriptionThenFolder) {
    const ScanProgress first = scan();
    // Five sound files found and read. notes.txt is passed over by the rule.
    EXPECT_EQ(first.filesFound, 5);
    EXPECT_EQ(first.headersRead, 5);
    EXPECT_EQ(first.foldersRead, 4);
    EXPECT_EQ(first.writeFailure, 0);

    // DoorCreak2.wav ranks first because its words come in the query's order.
    EXPECT_EQ(find("door creak"), (Names{"DoorCreak2.wav", "Creaky_Door-03.wav"}));
    // Name matches come first, then Slam.wav by its description, then Knock.wav only by its
    // folder, Doors.
    EXPECT_EQ(find("door"),
              (Names{"Creaky_Door-03.wav", "DoorCreak2.wav", "Slam.wav", "Knock.wav"}));
    // Case is ignored, and the words may match different places: "wood" the folder, "knock" the
    // name.
    EXPECT_EQ(find("WOOD knock"), (Names{"Knock.wav"}));
    EXPECT_EQ(find("basse"), (Names{"B\xE4sse.WAV"}));
    EXPECT_EQ(find("notes"), Names{});
    EXPECT_EQ(find("lib"), Names{}) << "the library folder's own name is not searched";
    // An empty query finds nothing, unlike findAmong, which lists every favourite for one.
    EXPECT_EQ(find(""), Names{});

    LibraryIndex reader(index_);
    FoundSounds slam = reader.find("heavy", 10);
    ASSERT_EQ(slam.shown.size(), 1u);
    FoundSound& sound = slam.shown.front();
    EXPECT_EQ(sound.place, MatchPlace::description);
    // Ranking fills only the fields it needs. complete then reads the path, folder, description
    // and facts for one row.
    EXPECT_EQ(sound.path, "") << "a query ranks; details are read for the sounds shown";
    ASSERT_TRUE(reader.complete(sound));
    EXPECT_EQ(sound.path, root_ + "/Metal/Slam.wav");
    // folder is relative to the library folder.
    EXPECT_EQ(sound.folder, "/Metal");
    EXPECT_EQ(sound.description, "Heavy door slam");
    // rfind at position 0 tests that facts starts with the format.
    EXPECT_EQ(sound.facts.rfind("8000 Hz, 16-bit, mono", 0), 0u) << sound.facts;

    // total counts all four matches, while shown holds only the limit's two, in the unlimited
    // order.
    const FoundSounds limited = LibraryIndex(index_).find("door", 2);
    EXPECT_EQ(limited.total, 4u);
    EXPECT_EQ(namesOf(limited), (Names{"Creaky_Door-03.wav", "DoorCreak2.wav"}));
    EXPECT_EQ(namesOf(LibraryIndex(index_).find("door", 1)), Names{"Creaky_Door-03.wav"});
    EXPECT_EQ(namesOf(LibraryIndex(index_).find("door", 3)),
              (Names{"Creaky_Door-03.wav", "DoorCreak2.wav", "Slam.wav"}));
}

TEST_F(ScannerTest, RescansOnlyWhatChangedAndDropsWhatWent) {
    scan();
    const ScanProgress unchanged = scan();
    EXPECT_EQ(unchanged.filesFound, 5);
    // The aged folders look unchanged, so none is listed and no file reopened.
    EXPECT_EQ(unchanged.foldersRead, 0) << "no folder is listed again";
    EXPECT_EQ(unchanged.headersRead, 0) << "no file is opened again";

    // A file rewritten in place (its folder's time does not change), one added, one
    // removed, a folder removed.
    writeWave(root_ + "/Doors/Wood/Knock.wav", "Knuckles on oak", 40);
    writeWave(root_ + "/Metal/Gong.wav");
    std::filesystem::remove(root_ + "/Doors/DoorCreak2.wav");
    // Aged again, so the changed folder times are older than the scanner's cut-off.
    test::ageTree(root_);
    const ScanProgress changed = scan();
    EXPECT_EQ(changed.headersRead, 2) << "the rewritten file and the new one";
    // DoorCreak2.wav alone is removed.
    EXPECT_EQ(changed.removed, 1);
    EXPECT_EQ(find("knuckles"), (Names{"Knock.wav"}));
    EXPECT_EQ(find("gong"), (Names{"Gong.wav"}));
    EXPECT_EQ(find("door creak"), (Names{"Creaky_Door-03.wav"}));

    std::filesystem::remove_all(root_ + "/Doors");
    // Removing Doors counts as one removal, though it held Wood and two files.
    EXPECT_EQ(scan().removed, 1) << "the folder, with all it held";
    EXPECT_EQ(find("door"), (Names{"Slam.wav"}));
    EXPECT_EQ(find("knock"), Names{});
    // Three files remain: Slam.wav, Gong.wav and the Latin-1 one.
    EXPECT_EQ(LibraryIndex(index_).fileCount(), 3);

    // A library folder that is not there (a drive unplugged) keeps what the index holds.
    std::filesystem::rename(root_, root_ + ".away");
    const ScanProgress away = scan();
    std::filesystem::rename(root_ + ".away", root_);
    // The missing root counts as unreadable, and nothing is removed on its account.
    EXPECT_EQ(away.unreadable, 1);
    EXPECT_EQ(away.removed, 0);
    EXPECT_EQ(find("slam"), (Names{"Slam.wav"}));

    // Taken out of the library, the folder leaves nothing behind.
    EXPECT_EQ(LibraryScanner::forget(index_, root_), SQLITE_OK);
    EXPECT_EQ(LibraryIndex(index_).fileCount(), 0);
    EXPECT_EQ(find("slam"), Names{});
}

TEST_F(ScannerTest, ABusyIndexIsWaitedForNotTakenForAFullDisk) {
    const std::string other = temp_.string() + "/Other";
    test::makeFolders(other);
    writeWave(other + "/Bell.wav");
    scan();
    // Two library folders are indexed, so forget(other) below has rows to drop.
    scan(other);
    writeWave(root_ + "/Metal/Gong.wav");
    test::ageTree(root_);

    // Another process writes the index for longer than SQLite's own wait for it, while a
    // scan finds a new file and a library folder is taken out.
    HeldByAnotherProcess holder(HeldByAnotherProcess::kWriteLock, index_.uri());
    ASSERT_TRUE(holder.holding());
    LibraryScanner scanner(
        index_, [rule = ListedFileRule()](const std::string& name) { return rule.matches(name); },
        "wav");
    scanner.scan({root_});
    int forgotten = -1;
    // forget runs on a thread of its own, since it too waits for the held lock.
    std::thread forgetting([&] { forgotten = LibraryScanner::forget(index_, other); });
    // Past the wait the comment above speaks of: a scanner that took a busy database for a write
    // failure would show writeFailure by now.
    std::this_thread::sleep_for(11s);
    EXPECT_TRUE(scanner.scanning()) << "still waiting its turn";
    EXPECT_EQ(scanner.progress().writeFailure, 0);

    holder.release();
    ASSERT_TRUE(scanner.waitUntilIdle(30s));
    forgetting.join();
    EXPECT_EQ(scanner.progress().writeFailure, 0);
    EXPECT_EQ(forgotten, SQLITE_OK);
    EXPECT_EQ(find("gong"), (Names{"Gong.wav"}));
    // Bell.wav was in other, which forget removed once the lock was released.
    EXPECT_EQ(find("bell"), Names{});
}

TEST_F(ScannerTest, LetterCaseInTheQueryChangesNothingFound) {
    writeWave(root_ + "/Metal/VariBreaks_01.wav");
    writeWave(root_ + "/Metal/hiphop_loop.wav");
    scan();
    // Lower case, mixed case, a split at the case change, a later word alone and a prefix all find
    // the same file.
    for (const char* query : {"varibreaks", "VariBreaks", "vari breaks", "breaks", "VARIB"}) {
        EXPECT_EQ(find(query), (Names{"VariBreaks_01.wav"})) << query;
    }
    // In reverse, a query with a case change finds a name written all in lower case.
    EXPECT_EQ(find("HipHop"), (Names{"hiphop_loop.wav"}));
}

TEST_F(ScannerTest, OtherEndingsOfAWordFindTheSound) {
    scan();
    // The words in the name's order first.
    EXPECT_EQ(find("creaking door"), (Names{"Creaky_Door-03.wav", "DoorCreak2.wav"}));
    // The order flips because "doors creak" follows DoorCreak2's word order.
    EXPECT_EQ(find("doors creak"), (Names{"DoorCreak2.wav", "Creaky_Door-03.wav"}));
    EXPECT_EQ(find("slams"), (Names{"Slam.wav"}));
}

// Names starting with a dot are skipped, whether folders or files, so only Doors/Door Bang.wav is
// indexed.
TEST_F(ScannerTest, PassesOverHiddenEntriesAsTheFileListDoes) {
    test::makeFolders(root_ + "/.trash");
    writeWave(root_ + "/.trash/Door Bang.wav");
    writeWave(root_ + "/Doors/.Door Bang.wav");
    writeWave(root_ + "/Doors/Door Bang.wav");
    scan();
    EXPECT_EQ(find("bang"), (Names{"Door Bang.wav"})) << "once: the one in Doors";
}

TEST_F(ScannerTest, AFolderOfManyFilesIsReadInPartsAndCheckedWhole) {
    // More files than the scanner takes in one go, and shares between its threads.
    const std::string big = root_ + "/Big";
    test::makeFolders(big);
    // 700 takes, plus the fixture's five, give 705 files.
    for (int i = 0; i < 700; ++i) writeWave(big + "/Take " + std::to_string(i) + ".wav");
    test::ageTree(root_);
    const ScanProgress first = scan();
    EXPECT_EQ(first.filesFound, 705);
    EXPECT_EQ(first.headersRead, 705);
    // Only the 700 takes match "take". A limit of 1 is enough for the total.
    EXPECT_EQ(LibraryIndex(index_).find("take", 1).total, 700u);
    EXPECT_EQ(LibraryIndex(index_).fileCount(), 705) << "each file once";

    // Rewritten in place, one near the start of the listing and one near its end: the
    // folder's time does not change.
    writeWave(big + "/Take 5.wav", "Early bird", 40);
    writeWave(big + "/Take 690.wav", "Late comer", 40);
    const ScanProgress again = scan();
    EXPECT_EQ(again.filesFound, 705);
    EXPECT_EQ(again.foldersRead, 0);
    EXPECT_EQ(again.headersRead, 2);
    EXPECT_EQ(find("early"), (Names{"Take 5.wav"}));
    EXPECT_EQ(find("late comer"), (Names{"Take 690.wav"}));
    // Still 705: reading the folder in parts adds no file twice.
    EXPECT_EQ(LibraryIndex(index_).fileCount(), 705);
}

// Sets `path`'s access time a day before its modification time; gives the time set.
struct timespec ageAccessTime(const std::string& path) {
    // st_mtim and st_atim are the nanosecond time fields of Linux's stat.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // UTIME_OMIT leaves the modification time as it is and moves only the access time, to a day
    // before it.
    struct timespec times[2] = {info.st_mtim, {0, UTIME_OMIT}};
    times[0].tv_sec -= 24 * 3600;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return times[0];
}

bool accessTimeIs(const std::string& path, const struct timespec& time) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Compared to the nanosecond, so any access a read marks shows up.
    return info.st_atim.tv_sec == time.tv_sec && info.st_atim.tv_nsec == time.tv_nsec;
}

TEST_F(ScannerTest, AScanLeavesTheFilesAccessTimes) {
    // A plain read marks an access where the file system keeps access times.
    const std::string probe = temp_.string() + "/probe.wav";
    writeWave(probe);
    const struct timespec probeTime = ageAccessTime(probe);
    char byte = 0;
    std::ifstream(probe, std::ios::binary).read(&byte, 1);
    // If even a plain read leaves the time unchanged, the file system is not recording access, and
    // the check below would prove nothing.
    if (accessTimeIs(probe, probeTime)) GTEST_SKIP() << "this file system keeps no access times";

    const std::string knock = root_ + "/Doors/Wood/Knock.wav";
    const struct timespec knockTime = ageAccessTime(knock);
    // All five headers are read on this first scan, Knock.wav's included, yet its access time
    // stays.
    EXPECT_EQ(scan().headersRead, 5);
    EXPECT_TRUE(accessTimeIs(knock, knockTime));
}

TEST_F(ScannerTest, AnotherChoiceOfSoundFilesListsEveryFolderAgain) {
    // Not a real sound. Only its name needs to be indexed.
    std::ofstream(root_ + "/Metal/Rain.aiff") << "not really a sound";
    test::ageTree(root_);
    scan();
    EXPECT_EQ(find("rain"), Names{});

    const ListedFileRule all({"aiff", "wav"});
    LibraryScanner scanner(
        index_, [all](const std::string& name) { return all.matches(name); }, "aiff wav");
    scanner.scan({root_});
    ASSERT_TRUE(scanner.waitUntilIdle(60s));
    EXPECT_EQ(scanner.progress().foldersRead, 4) << "though no folder changed";
    // Only Rain.aiff is new. The WAV files already known are not reopened.
    EXPECT_EQ(scanner.progress().headersRead, 1) << "the sounds known already are not read";
    EXPECT_EQ(find("rain"), Names{"Rain.aiff"});

    scan();
    // Scanning with the wav-only rule again drops Rain.aiff.
    EXPECT_EQ(find("rain"), Names{}) << "back to WAV files alone";
}

TEST_F(ScannerTest, SurvivesLoopsUnreadableFoldersAndDeepTrees) {
    // "up" leads from Doors/Wood back to the library root, and "self" leads to Metal itself: two
    // loops.
    std::filesystem::create_directory_symlink("../..", root_ + "/Doors/Wood/up");
    std::filesystem::create_directory_symlink(".", root_ + "/Metal/self");
    test::makeFolders(root_ + "/Deep");
    // 1000 levels, deeper than the system takes as one path, made one level at a time by
    // makeDeepFolder.
    const std::string deep = test::makeDeepFolder(root_ + "/Deep", 1000);
    writeWave(deep + "/Bottom.wav");
    test::makeFolders(root_ + "/Locked/Inside");
    writeWave(root_ + "/Locked/Inside/Secret.wav");
    ::chmod((root_ + "/Locked").c_str(), 0);
    test::ageTree(root_);

    ScanProgress progress;
    // Without the override capabilities, mode 0 makes Locked unreadable. progress is written on
    // that thread and read after it joins.
    const bool ran = test::runWithoutOverride([&] { progress = scan(); });
    ::chmod((root_ + "/Locked").c_str(), 0700);
    // The mode is put back before any skip, so the folder can be removed.
    if (!ran) GTEST_SKIP() << "this system does not let a thread drop its capabilities";

    EXPECT_EQ(progress.loops, 2);
    EXPECT_EQ(progress.unreadable, 1);
    EXPECT_EQ(find("bottom"), (Names{"Bottom.wav"}));
    EXPECT_EQ(find("secret"), Names{});
    // Each file is indexed once, however many loops lead to it.
    EXPECT_EQ(find("door creak"), (Names{"DoorCreak2.wav", "Creaky_Door-03.wav"}))
        << "each file once, whatever loops lead to it";
}

TEST_F(ScannerTest, AnErrorOnAShareRemovesNothingAndWhatWentGoesOnceItAnswers) {
    if (!MirrorShare::usable()) GTEST_SKIP() << "/dev/fuse is not available";
    const std::string source = temp_.string() + "/share-files";
    test::makeFolders(source + "/Hiccup");
    writeWave(source + "/Hiccup/Alpha.wav");
    writeWave(source + "/Hiccup/Bravo.wav", "Brass hit");
    writeWave(source + "/Denied.wav");
    writeWave(source + "/Gone.wav");
    writeWave(source + "/Kept.wav");
    const std::string share = temp_.string() + "/share";
    // FaultyShare mirrors source at share, and setFaults below makes chosen operations on it fail.
    FaultyShare faults(TONELARK_FAULTFS, source, share, temp_.string() + "/faults");
    if (!faults.mounted()) GTEST_SKIP() << "the FUSE folder could not be mounted";
    scan(share);
    ASSERT_EQ(LibraryIndex(index_).fileCount(), 5);

    // Both folders change, so both are listed again; then the share fails: one listing
    // with EIO, one file's look with EACCES.
    std::filesystem::remove(source + "/Gone.wav");
    writeWave(source + "/Hiccup/Charlie.wav");
    // Listing /Hiccup fails with EIO, and looking at /Denied.wav fails with EACCES.
    faults.setFaults("list /Hiccup EIO\nstat /Denied.wav EACCES\n");
    const ScanProgress failing = scan(share);
    // Only Gone.wav, missing from a listing that succeeded, is removed. The files behind the
    // failed calls are kept.
    EXPECT_EQ(failing.removed, 1) << "Gone.wav alone";
    EXPECT_EQ(failing.unreadable, 2);
    EXPECT_EQ(find("alpha"), (Names{"Alpha.wav"}));
    EXPECT_EQ(find("brass"), (Names{"Bravo.wav"})) << "its description too";
    EXPECT_EQ(find("denied"), (Names{"Denied.wav"}));
    EXPECT_EQ(find("kept"), (Names{"Kept.wav"}));
    EXPECT_EQ(find("gone"), Names{});
    // Charlie.wav sits in the folder whose listing failed.
    EXPECT_EQ(find("charlie"), Names{}) << "not listed yet";

    // Answering again, the share is listed again whole: what was not seen then is found.
    faults.setFaults("");
    // With the faults cleared, the share is listed again whole. That finds Charlie.wav and leaves
    // five files: Alpha, Bravo, Charlie, Denied and Kept.
    const ScanProgress answering = scan(share);
    EXPECT_EQ(answering.unreadable, 0);
    EXPECT_EQ(answering.removed, 0);
    EXPECT_EQ(find("charlie"), (Names{"Charlie.wav"}));
    EXPECT_EQ(find("denied"), (Names{"Denied.wav"}));
    EXPECT_EQ(LibraryIndex(index_).fileCount(), 5);
}

TEST_F(ScannerTest, AHungShareHoldsUpNeitherQueriesNorTheCaller) {
    if (!MirrorShare::usable()) GTEST_SKIP() << "/dev/fuse is not available";
    const std::string source = temp_.string() + "/share-files";
    test::makeFolders(source);
    writeWave(source + "/stall-door.wav");
    // Files that answer, read meanwhile on the scanner's other thread: the status line
    // still names the read that hangs.
    for (int i = 0; i < 30; ++i) writeWave(source + "/Bell " + std::to_string(i) + ".wav");
    // StalledShare mirrors source at share, and the read named below hangs there until
    // releaseReads.
    StalledShare share(TONELARK_STALLFS, source, temp_.string() + "/share",
                       temp_.string() + "/release");
    if (!share.mounted()) GTEST_SKIP() << "the FUSE folder could not be mounted";

    // The library folder is scanned first, so queries during the hang have something to find.
    scan();  // the library folder, so that there is something to find
    auto scanner = std::make_unique<LibraryScanner>(
        index_, [rule = ListedFileRule()](const std::string& name) { return rule.matches(name); },
        "wav");
    const auto start = std::chrono::steady_clock::now();
    scanner->scan({temp_.string() + "/share"});
    // 1.5 s is enough to see the hang. false means the scanner is still busy.
    EXPECT_FALSE(scanner->waitUntilIdle(1500ms)) << "the read hangs";
    const ScanProgress hung = scanner->progress();
    EXPECT_TRUE(hung.scanning);
    // current names the stuck file, and currentFor tells how long the scanner has been on it.
    EXPECT_EQ(hung.current, temp_.string() + "/share/stall-door.wav");
    EXPECT_GE(hung.currentFor, 1s);

    // Queries answer meanwhile, from what is committed.
    const auto queried = std::chrono::steady_clock::now();
    EXPECT_EQ(find("door creak"), (Names{"DoorCreak2.wav", "Creaky_Door-03.wav"}));
    // Queries read committed rows through their own connection, so they come back in under a
    // second while the scan is stuck.
    EXPECT_LT(std::chrono::steady_clock::now() - queried, 1s);

    share.releaseReads();
    EXPECT_TRUE(scanner->waitUntilIdle(20s));
    EXPECT_EQ(find("stall door"), (Names{"stall-door.wav"}));
    // All 30 Bells are indexed once the reads are released.
    EXPECT_EQ(LibraryIndex(index_).find("bell", 1).total, 30u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST_F(ScannerTest, AScannerStuckOnAHungShareLetsItsOwnerGo) {
    if (!MirrorShare::usable()) GTEST_SKIP() << "/dev/fuse is not available";
    const std::string source = temp_.string() + "/share-files";
    test::makeFolders(source);
    writeWave(source + "/stall-door.wav");
    StalledShare share(TONELARK_STALLFS, source, temp_.string() + "/share",
                       temp_.string() + "/release");
    if (!share.mounted()) GTEST_SKIP() << "the FUSE folder could not be mounted";

    auto scanner = std::make_unique<LibraryScanner>(
        index_, [rule = ListedFileRule()](const std::string& name) { return rule.matches(name); },
        "wav");
    scanner->scan({temp_.string() + "/share"});
    // Half a second for the scan to reach the read that hangs.
    std::this_thread::sleep_for(500ms);
    const auto start = std::chrono::steady_clock::now();
    // Destroying the scanner must return within 5 s, though its scan is still stuck in the read.
    scanner.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The share answers again before the test's folder goes; the stuck scan then ends.
}

}  // namespace
}  // namespace tonelark
