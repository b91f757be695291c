// Loading a FLAC file of 100 MB of 16-bit stereo PCM into the sample store, against
// libsndfile decoding the same file into a buffer allocated and touched beforehand: the
// floor of any loader built on libsndfile. The file is generated into a temporary folder,
// read once so it sits in the page cache, and deleted at the end. The figure is the ratio
// of the medians over interleaved rounds.
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sound/DecodedLoader.h"

namespace tonelark {
namespace {

using Clock = std::chrono::steady_clock;

constexpr sf_count_t kFrames = (sf_count_t{100} << 20) / 4;
constexpr int kRounds = 7;

std::filesystem::path g_folder;

void removeFixture() {
    std::error_code ignored;
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ignored);
}

// A tone that wanders in pitch and level, with a little noise, so the coder has work to
// do on every block, as on real recordings.
void writeFlac(const std::string& path) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) std::exit(1);
    std::vector<short> block(2 * 65536);
    unsigned noise = 1;
    double phase = 0;
    for (sf_count_t done = 0; done < kFrames; done += 65536) {
        const sf_count_t count = std::min<sf_count_t>(65536, kFrames - done);
        for (sf_count_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(done + i) / 44100.0;
            phase += 2 * 3.14159265 * (300.0 + 200.0 * std::sin(t * 0.7)) / 44100.0;
            noise = noise * 1103515245u + 12345u;
            const double v = 12000.0 * std::sin(phase) * (0.6 + 0.4 * std::sin(t * 1.3)) +
                             static_cast<double>((noise >> 16) & 0x3FF) - 512.0;
            block[2 * i] = static_cast<short>(v);
            block[2 * i + 1] = static_cast<short>(-v * 0.8);
        }
        if (sf_writef_short(file, block.data(), count) != count) std::exit(1);
    }
    sf_close(file);
}

struct Quiet : LoadMessages {
    void showMessage(const std::string& text) override {
        std::fprintf(stderr, "load failed: %s\n", text.c_str());
        std::exit(1);
    }
};

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeLoad(const std::string& path) {
    auto store = std::make_unique<SampleStore>();
    Quiet quiet;
    const auto start = Clock::now();
    LoadDecodedFile(*store, path, quiet);
    const double t = seconds(start);
    if (!store->bLoaded || store->lTotalFrames != kFrames) std::exit(1);
    return t;
}

double timeLibsndfile(const std::string& path, std::vector<short>& buffer) {
    const auto start = Clock::now();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) std::exit(1);
    const sf_count_t got = sf_readf_short(file, buffer.data(), kFrames);
    sf_close(file);
    const double t = seconds(start);
    if (got != kFrames) std::exit(1);
    return t;
}

}  // namespace
}  // namespace tonelark

int main() {
    using namespace tonelark;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tonelark-flac-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    g_folder = pattern;
    std::atexit(removeFixture);
    const std::string path = (g_folder / "large.flac").string();
    writeFlac(path);
    std::vector<short> buffer(static_cast<std::size_t>(kFrames) * 2, 1);
    timeLibsndfile(path, buffer);  // warms the page cache and the codec's code
    std::vector<double> load, decode;
    // Each goes first in every other round, so that a drift in the machine's load
    // weighs on both alike.
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) load.push_back(timeLoad(path));
        decode.push_back(timeLibsndfile(path, buffer));
        if (round % 2 != 0) load.push_back(timeLoad(path));
    }
    const double loadMs = 1000 * median(load);
    const double decodeMs = 1000 * median(decode);
    std::printf("load_flac_ms: %.1f\n", loadMs);
    std::printf("libsndfile_decode_flac_ms: %.1f\n", decodeMs);
    std::printf("load_flac_vs_libsndfile_decode: %.3f\n", loadMs / decodeMs);
    return 0;
}
