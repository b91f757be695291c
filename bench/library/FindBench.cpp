// Find over an index of 1,000,000 synthetic sound files in 20,000 folders, one in ten with
// a description: the time from a query word to the first 1,000 results ranked and the
// first rows Find shows first (FindQueries::kFirstComplete) read in full, against
// plocate's time for the same word over the same paths (its database built by
// plocate-build from the same list), measured in the same run; the index's bytes per file;
// and how much the resident memory grows with the index open and queries answered.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "SyntheticNames.h"
#include "library/FindQueries.h"
#include "library/IndexFile.h"
#include "library/IndexWriter.h"
#include "library/LibraryIndex.h"
#include "support/ResidentMemory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tonelark::bench::SyntheticNames;

constexpr int kFolders = 20000;
constexpr int kFilesPerFolder = 50;
constexpr int kQueries = 60;
constexpr const char* kFacts = "44100 Hz, 16-bit, stereo, 0:02.250, 387.6 KiB";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time this thread has used, in milliseconds: what a query costs, apart from
// the time a busy machine gives to other programs.
double threadMilliseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Fills the index as a scan would, and writes every path to `listPath` for plocate.
void buildIndex(const tonelark::IndexFile& index, const std::string& root,
                const std::string& listPath, SyntheticNames& names) {
    tonelark::IndexWriter writer(index);
    std::ofstream list(listPath);
    std::int64_t mtime = 1'700'000'000'000'000'000;
    for (int f = 0; f < kFolders; ++f) {
        // 100 categories of 200 folders: Library/Category/Folder
        const std::string category = root + "/Category " + std::to_string(f / 200);
        if (f % 200 == 0) writer.addFolder(category, root, root.size());
        const std::string folder = category + "/" + names.folderName() + " " + std::to_string(f);
        writer.addFolder(folder, category, root.size());
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const std::string name = names.fileName();
            tonelark::SoundHeaders headers;
            headers.facts = kFacts;
            if (names.pick(10) == 0) headers.description = names.description();
            writer.putFile(folder, name, 396'944, ++mtime, headers);
            list << folder << '/' << name << '\n';
        }
        if (writer.pending() >= 20000) writer.flush();
    }
    writer.flush();
}

// What a list of the results shows at once: the first rows, with their folders and facts.
void completeShownRows(tonelark::LibraryIndex& library, tonelark::FoundSounds& found) {
    library.complete(found.shown, 0, tonelark::FindQueries::kFirstComplete);
}

// The resident memory that is the process's own (RssAnon): pages of the index file mapped
// and read are the system's file cache, shared and given back under pressure.
std::int64_t anonymousResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::stoll(line.substr(8)) * 1024;
    }
    return -1;
}

// What the window meets when a word is typed fast: its first letter asked, then the word
// a moment later. Milliseconds from the word's asking to its first answer.
double nextKeystrokeMilliseconds(const tonelark::IndexFile& index, const std::string& letter,
                                 const std::string& word) {
    std::promise<Clock::time_point> answered;
    tonelark::FindQueries queries(index, [&](tonelark::FindQueries::Answer& answer) {
        if (answer.serial == 2) {
            try {
                answered.set_value(Clock::now());
            } catch (const std::future_error&) {
                // the second answer of the same question
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // warmed
    tonelark::FindQueries::Question first;
    first.query = letter;
    first.serial = 1;
    queries.ask(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the next key
    tonelark::FindQueries::Question next = first;
    next.query = word;
    next.serial = 2;
    const auto asked = Clock::now();
    queries.ask(next);
    return std::chrono::duration<double, std::milli>(answered.get_future().get() - asked).count();
}

// plocate's time for `word`, the process started and its output read, in milliseconds.
double plocateMilliseconds(const std::string& database, const std::string& word) {
    const std::string command = "plocate -d '" + database + "' -i '" + word + "' > /dev/null";
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double ms = millisecondsSince(start);
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? ms : -1;
}

}  // namespace

int main() {
    const fs::path work =
        fs::temp_directory_path() / ("tonelark-find-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string root = (work / "Library").string();
    const std::string listPath = (work / "paths.txt").string();
    const std::string plocateDb = (work / "plocate.db").string();
    SyntheticNames names;

    const auto built = Clock::now();
    {
        const tonelark::IndexFile index = tonelark::IndexFile::open((work / "cache").string());
        buildIndex(index, root, listPath, names);
        tonelark::SqliteConnection db(index.uri(), SQLITE_OPEN_READWRITE);
        db.run("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    std::printf("find_index_build_1m_s: %.1f\n", millisecondsSince(built) / 1000);
    const auto indexBytes = fs::file_size(work / "cache" / "index.sqlite");
    const double files = static_cast<double>(kFolders) * kFilesPerFolder;
    std::printf("index_bytes_per_file: %.1f\n", static_cast<double>(indexBytes) / files);

    const std::string build = "plocate-build -p -l no '" + listPath + "' '" + plocateDb + "'";
    const bool havePlocate = std::system(build.c_str()) == 0;

    const std::int64_t before = tonelark::test::residentBytes();
    const std::int64_t beforeAnonymous = anonymousResidentBytes();
    const tonelark::IndexFile index = tonelark::IndexFile::open((work / "cache").string());
    tonelark::LibraryIndex library(index);
    const auto warming = Clock::now();
    library.warm();  // as Find's query thread does when the window opens
    std::printf("find_warm_1m_ms: %.1f\n", millisecondsSince(warming));
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> oursCpu;
    std::size_t found = 0;
    for (int q = 0; q < kQueries; ++q) {
        const std::string word = names.word();
        const auto start = Clock::now();
        const double startCpu = threadMilliseconds();
        tonelark::FoundSounds result = library.find(word, 1000);
        completeShownRows(library, result);
        ours.push_back(millisecondsSince(start));
        oursCpu.push_back(threadMilliseconds() - startCpu);
        found += result.total;
        if (havePlocate) theirs.push_back(plocateMilliseconds(plocateDb, word));
    }
    // Two words, as a user narrows a query down.
    std::vector<double> twoWords;
    std::vector<double> twoWordsCpu;
    for (int q = 0; q < kQueries / 2; ++q) {
        const std::string query = names.word() + " " + names.word().substr(0, 3);
        const auto start = Clock::now();
        const double startCpu = threadMilliseconds();
        tonelark::FoundSounds result = library.find(query, 1000);
        completeShownRows(library, result);
        twoWords.push_back(millisecondsSince(start));
        twoWordsCpu.push_back(threadMilliseconds() - startCpu);
        found += result.total;
    }
    // The first keystroke: one letter matches a large share of the library.
    std::vector<double> oneLetterCpu;
    std::size_t oneLetterFound = 0;
    for (const char* letter : {"k", "d", "s", "m"}) {
        const double startCpu = threadMilliseconds();
        tonelark::FoundSounds result = library.find(letter, 1000);
        completeShownRows(library, result);
        oneLetterCpu.push_back(threadMilliseconds() - startCpu);
        oneLetterFound += result.total;
    }
    const std::int64_t after = tonelark::test::residentBytes();
    const std::int64_t afterAnonymous = anonymousResidentBytes();
    // Measured after the memory: each asking opens a reader of its own.
    std::vector<double> nextKeystroke;
    for (const char* letter : {"k", "d", "s", "m"}) {
        nextKeystroke.push_back(nextKeystrokeMilliseconds(index, letter, letter + names.word()));
    }

    std::printf("find_results_per_word_mean: %.0f\n",
                static_cast<double>(found) / (kQueries * 1.5));
    std::printf("find_query_1m_ms_median: %.2f\n", median(ours));
    std::printf("find_query_1m_ms_worst: %.2f\n", *std::max_element(ours.begin(), ours.end()));
    std::printf("find_query_1m_cpu_ms_median: %.2f\n", median(oursCpu));
    std::printf("find_query_1m_cpu_ms_worst: %.2f\n",
                *std::max_element(oursCpu.begin(), oursCpu.end()));
    std::printf("find_query_two_words_1m_ms_median: %.2f\n", median(twoWords));
    std::printf("find_query_two_words_1m_ms_worst: %.2f\n",
                *std::max_element(twoWords.begin(), twoWords.end()));
    std::printf("find_query_two_words_1m_cpu_ms_median: %.2f\n", median(twoWordsCpu));
    std::printf("find_query_two_words_1m_cpu_ms_worst: %.2f\n",
                *std::max_element(twoWordsCpu.begin(), twoWordsCpu.end()));
    std::printf("find_query_one_letter_1m_results_mean: %.0f\n",
                static_cast<double>(oneLetterFound) / oneLetterCpu.size());
    std::printf("find_query_one_letter_1m_cpu_ms_median: %.2f\n", median(oneLetterCpu));
    // The word typed 30 ms after its first letter: the letter's query is given up.
    std::printf("find_word_after_one_letter_1m_ms_worst: %.2f\n",
                *std::max_element(nextKeystroke.begin(), nextKeystroke.end()));
    if (havePlocate) {
        std::printf("plocate_query_1m_ms_median: %.2f\n", median(theirs));
        std::printf("find_query_vs_plocate: %.2f\n", median(ours) / median(theirs));
    } else {
        std::printf("plocate is not installed: find_query_vs_plocate not measured\n");
    }
    std::printf("find_memory_growth_mb: %.1f\n",
                static_cast<double>(after - before) / tonelark::test::kMiB);
    std::printf("find_memory_growth_anonymous_mb: %.1f\n",
                static_cast<double>(afterAnonymous - beforeAnonymous) / tonelark::test::kMiB);
    fs::remove_all(work);
    return 0;
}
