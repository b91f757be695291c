// Loading a 100 MB data chunk: LoadWaveFile against libsndfile and against a plain read.
// The file is generated into a temporary folder, read once so it sits in the page cache,
// and deleted at the end. Figures are ratios of medians over interleaved rounds.
//
// First, before anything large is in memory: a 100-byte file whose data chunk declares
// almost 2 GiB, against an honest 100-byte file. It must cost what the file holds: the
// rise of the peak resident set, and the load time against the honest file's.
//
// Every contender ends holding the data in memory it obtained for this load, as a loader
// must: LoadWaveFile in its block, libsndfile (sf_open + sf_read_raw) in a buffer malloc'd
// for the chunk. The plain read goes into one buffer reused (and so already touched) for
// every round: the floor set by the page cache. Releasing that memory is not timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/WaveLoader.h"

namespace tonelark {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kDataBytes = std::size_t{100} << 20;
constexpr std::size_t kDataOffset = 44;
constexpr int kRounds = 11;

struct Fixture {
    std::filesystem::path folder;
    std::string path;
};

Fixture* g_fixture = nullptr;

// Runs at every exit, failed ones included, so no 100 MB file is left behind.
void removeFixture() {
    if (g_fixture == nullptr) return;
    std::error_code ignored;
    std::filesystem::remove_all(g_fixture->folder, ignored);
}

void put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The 44-byte header of a 16-bit stereo 44100 Hz file whose data chunk declares `declared`.
void writeHeader(std::ofstream& out, std::uint32_t declared) {
    out.write("RIFF", 4);
    put(out, 36 + declared, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 2, 2);
    put(out, 44100, 4);
    put(out, 44100 * 4, 4);
    put(out, 4, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, declared, 4);
}

// 16-bit stereo, 44100 Hz: a plain RIFF header, then a saw-tooth so the data is not zeros.
void writeWave(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    writeHeader(out, static_cast<std::uint32_t>(kDataBytes));
    std::vector<char> chunk(1 << 20);
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31);
    for (std::size_t done = 0; done < kDataBytes; done += chunk.size()) {
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
}

// A 100-byte file: a 44-byte header and 56 bytes of 16-bit stereo, whose data chunk
// declares `declared` bytes.
void writeSmallWave(const std::string& path, std::uint32_t declared) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    writeHeader(out, declared);
    for (int i = 0; i < 56; ++i) out.put(static_cast<char>(i * 37));
}

struct Quiet : LoadMessages {
    void showMessage(const std::string& text) override {
        std::fprintf(stderr, "load failed: %s\n", text.c_str());
        std::exit(1);
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double timeLoadWaveFile(const std::string& path) {
    auto store = std::make_unique<SampleStore>();
    Quiet quiet;
    const auto start = Clock::now();
    LoadWaveFile(*store, path, quiet);
    const double t = seconds(start);
    if (!store->bLoaded || store->hWaveData.size() != kDataBytes) std::exit(1);
    return t;
}

double timeLibsndfile(const std::string& path) {
    const auto start = Clock::now();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) std::exit(1);
    void* buffer = std::malloc(kDataBytes);
    const sf_count_t got = sf_read_raw(file, buffer, static_cast<sf_count_t>(kDataBytes));
    sf_close(file);
    const double t = seconds(start);
    std::free(buffer);
    if (got != static_cast<sf_count_t>(kDataBytes)) std::exit(1);
    return t;
}

// For comparison only: libsndfile into memory already touched, which a loader that must
// hand out a new block cannot use; it shows what is left once fresh pages cost nothing.
double timeLibsndfileReused(const std::string& path) {
    static std::vector<char> reused(kDataBytes, 1);
    const auto start = Clock::now();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) std::exit(1);
    const sf_count_t got = sf_read_raw(file, reused.data(), static_cast<sf_count_t>(kDataBytes));
    sf_close(file);
    const double t = seconds(start);
    if (got != static_cast<sf_count_t>(kDataBytes)) std::exit(1);
    return t;
}

double timePlainRead(const std::string& path) {
    static std::vector<char> reused(kDataBytes, 1);
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    while (done < kDataBytes) {
        const ssize_t n = ::pread(fd, reused.data() + done, kDataBytes - done,
                                  static_cast<off_t>(kDataOffset + done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const double t = seconds(start);
    if (done != kDataBytes) std::exit(1);
    return t;
}

// The peak resident set in KiB (VmHWM), after starting it afresh from the current one
// when `reset`; -1 where it cannot be read.
long peakResidentKb(bool reset) {
    if (reset) {
        std::ofstream clearRefs("/proc/self/clear_refs");
        clearRefs << "5";
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Loads the file and checks that the block has the declared size; gives the load's time.
double timeSmallLoad(const std::string& path, std::size_t declared) {
    auto store = std::make_unique<SampleStore>();
    Quiet quiet;
    const auto start = Clock::now();
    LoadWaveFile(*store, path, quiet);
    const double t = seconds(start);
    if (!store->bLoaded || store->hWaveData.size() != declared) std::exit(1);
    return t;
}

constexpr std::uint32_t kLyingDeclared = 0x7FFFFF00u;
constexpr std::uint32_t kHonestDeclared = 56;

void printLyingHeaderFigures(const std::string& lying, const std::string& honest) {
    // The peak first, while nothing else has raised it.
    const long before = peakResidentKb(true);
    {
        auto store = std::make_unique<SampleStore>();
        Quiet quiet;
        LoadWaveFile(*store, lying, quiet);
        if (!store->bLoaded || store->hWaveData.size() != kLyingDeclared) std::exit(1);
    }
    const long after = peakResidentKb(false);
    std::vector<double> lyingTimes;
    std::vector<double> honestTimes;
    for (int round = 0; round < 51; ++round) {
        lyingTimes.push_back(timeSmallLoad(lying, kLyingDeclared));
        honestTimes.push_back(timeSmallLoad(honest, kHonestDeclared));
    }
    const double lyingMs = median(lyingTimes) * 1e3;
    const double honestMs = median(honestTimes) * 1e3;
    std::printf(
        "100-byte files, medians over 51 rounds: data chunk declaring %u bytes %.3f ms, "
        "honest %.3f ms; peak resident %ld KiB -> %ld KiB\n",
        kLyingDeclared, lyingMs, honestMs, before, after);
    if (before >= 0 && after >= 0) {
        std::printf("load_lying_header_peak_mb: %.2f\n",
                    static_cast<double>(after - before) / 1024.0);
    }
    std::printf("load_lying_header_ms: %.3f\n", lyingMs);
    std::printf("load_lying_header_vs_honest_100b: %.3f\n", lyingMs / honestMs);
}

void registerBenchmark(const char* name, double (*timed)(const std::string&)) {
    benchmark::RegisterBenchmark(
        name,
        [timed](benchmark::State& state) {
            for (auto _ : state) {
                state.SetIterationTime(timed(g_fixture->path));
            }
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataBytes));
        })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

// The contenders in turn, the order rotating each round, so that drift in the
// machine's state falls on all of them alike.
void printFigures(const std::string& path) {
    using Timed = double (*)(const std::string&);
    const Timed contenders[] = {timeLoadWaveFile, timeLibsndfile, timePlainRead,
                                timeLibsndfileReused};
    constexpr int kCount = 4;
    std::vector<double> times[kCount];
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kCount; ++i) {
            const int k = (round + i) % kCount;
            times[k].push_back(contenders[k](path));
        }
    }
    const double load = median(times[0]);
    const double sndfile = median(times[1]);
    const double plain = median(times[2]);
    const double sndfileReused = median(times[3]);
    std::printf(
        "medians over %d rounds: LoadWaveFile %.2f ms, libsndfile %.2f ms, read %.2f ms, "
        "libsndfile into a reused buffer %.2f ms\n",
        kRounds, load * 1e3, sndfile * 1e3, plain * 1e3, sndfileReused * 1e3);
    std::printf("load_100mb_vs_libsndfile: %.3f\n", load / sndfile);
    std::printf("load_100mb_vs_page_cache_read: %.3f\n", load / plain);
}

}  // namespace
}  // namespace tonelark

int main(int argc, char** argv) {
    using namespace tonelark;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tonelark-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    static Fixture fixture{pattern,
                           (std::filesystem::path(pattern) / "100mb-44100-2-16.wav").string()};
    g_fixture = &fixture;
    std::atexit(removeFixture);

    const std::string lying = (std::filesystem::path(pattern) / "lying-header.wav").string();
    const std::string honest = (std::filesystem::path(pattern) / "honest-100b.wav").string();
    writeSmallWave(lying, kLyingDeclared);
    writeSmallWave(honest, kHonestDeclared);
    printLyingHeaderFigures(lying, honest);
    std::fflush(stdout);

    writeWave(fixture.path);
    timePlainRead(fixture.path);  // into the page cache

    benchmark::Initialize(&argc, argv);
    registerBenchmark("LoadWaveFile/100MiB", timeLoadWaveFile);
    registerBenchmark("libsndfile_open_read_raw/100MiB", timeLibsndfile);
    registerBenchmark("read_into_reused_buffer/100MiB", timePlainRead);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);

    printFigures(fixture.path);
    return 0;
}
