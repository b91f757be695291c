// The scanner over a tree of 100,000 WAV files in 1,000 folders (one in ten with a bext
// description), page cache warm: its first scan into an empty index, headers read, against
// `find TREE -type f -printf '%s %T@ %p\n'` over the same tree; then a scan of the
// unchanged tree against the first. Medians of a few runs, all in this run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SyntheticNames.h"
#include "browse/ListedFileRule.h"
#include "library/IndexFile.h"
#include "library/LibraryScanner.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tonelark::bench::SyntheticNames;

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;
constexpr int kRounds = 3;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time used so far, in milliseconds, by this process or by its ended children.
double cpuMilliseconds(int who) {
    struct rusage usage {};
    ::getrusage(who, &usage);
    const auto ms = [](const struct timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// A mono 16-bit WAV file of 32 frames, with a bext chunk when a description is given.
std::string waveBytes(const std::string& description) {
    std::string chunks = "fmt ";
    put32(chunks, 16);
    put16(chunks, 1), put16(chunks, 1), put32(chunks, 44100), put32(chunks, 88200);
    put16(chunks, 2), put16(chunks, 16);
    if (!description.empty()) {
        chunks += "bext";
        put32(chunks, 602);
        std::string bext(602, '\0');
        bext.replace(0, description.size(), description);
        chunks += bext;
    }
    chunks += "data";
    put32(chunks, 64);
    chunks += std::string(64, '\0');
    std::string file = "RIFF";
    put32(file, static_cast<std::uint32_t>(4 + chunks.size()));
    return file + "WAVE" + chunks;
}

void makeTree(const std::string& root, SyntheticNames& names) {
    struct timespec old[2];
    ::clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 3600;
    old[1] = old[0];
    for (int f = 0; f < kFolders; ++f) {
        const std::string folder = root + "/Category " + std::to_string(f / 50) + "/" +
                                   names.folderName() + " " + std::to_string(f);
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            std::ofstream(folder + "/" + names.fileName(), std::ios::binary)
                << waveBytes(names.pick(10) == 0 ? names.description() : std::string());
        }
        // Folder times an hour old: the scanner does not trust the last seconds' times.
        ::utimensat(AT_FDCWD, folder.c_str(), old, 0);
    }
    for (const auto& entry : fs::directory_iterator(root)) {
        ::utimensat(AT_FDCWD, entry.path().c_str(), old, 0);
    }
    ::utimensat(AT_FDCWD, root.c_str(), old, 0);
}

double findMilliseconds(const std::string& root, double& cpu) {
    const std::string command = "find '" + root + "' -type f -printf '%s %T@ %p\\n' > /dev/null";
    const double startCpu = cpuMilliseconds(RUSAGE_CHILDREN);
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    const double ms = millisecondsSince(start);
    cpu = cpuMilliseconds(RUSAGE_CHILDREN) - startCpu;
    return ms;
}

double scanMilliseconds(const tonelark::IndexFile& index, const std::string& root,
                        std::int64_t& headersRead, double& cpu) {
    const double startCpu = cpuMilliseconds(RUSAGE_SELF);
    tonelark::LibraryScanner scanner(
        index,
        [rule = tonelark::ListedFileRule()](const std::string& name) { return rule.matches(name); },
        "wav");
    const auto start = Clock::now();
    scanner.scan({root});
    scanner.waitUntilIdle(std::chrono::minutes(30));
    const double ms = millisecondsSince(start);
    headersRead = scanner.progress().headersRead;
    cpu = cpuMilliseconds(RUSAGE_SELF) - startCpu;
    return ms;
}

}  // namespace

int main() {
    const fs::path work =
        fs::temp_directory_path() / ("tonelark-scan-bench-" + std::to_string(::getpid()));
    const std::string root = (work / "Tree").string();
    SyntheticNames names;
    makeTree(root, names);
    double cpu = 0;
    findMilliseconds(root, cpu);  // warms the page cache

    std::vector<double> finds, firsts, again, findsCpu, firstsCpu, againCpu;
    std::int64_t headersFirst = 0, headersAgain = 0;
    for (int round = 0; round < kRounds; ++round) {
        finds.push_back(findMilliseconds(root, cpu));
        findsCpu.push_back(cpu);
        const std::string cache = (work / ("cache" + std::to_string(round))).string();
        const tonelark::IndexFile index = tonelark::IndexFile::open(cache);
        firsts.push_back(scanMilliseconds(index, root, headersFirst, cpu));
        firstsCpu.push_back(cpu);
        again.push_back(scanMilliseconds(index, root, headersAgain, cpu));
        againCpu.push_back(cpu);
    }
    std::printf("scan_100k_headers_read: %lld (again: %lld)\n",
                static_cast<long long>(headersFirst), static_cast<long long>(headersAgain));
    std::printf("find_command_100k_ms: %.0f\n", median(finds));
    std::printf("scan_100k_ms: %.0f\n", median(firsts));
    std::printf("rescan_unchanged_100k_ms: %.0f\n", median(again));
    std::printf("scan_100k_vs_find: %.2f\n", median(firsts) / median(finds));
    std::printf("rescan_unchanged_100k_vs_first: %.3f\n", median(again) / median(firsts));
    // The same in processor time, which a busy machine does not inflate.
    std::printf("scan_100k_cpu_vs_find_cpu: %.2f\n", median(firstsCpu) / median(findsCpu));
    std::printf("rescan_unchanged_100k_cpu_vs_first_cpu: %.3f\n",
                median(againCpu) / median(firstsCpu));
    fs::remove_all(work);
    return 0;
}
