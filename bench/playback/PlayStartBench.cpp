// Time from a play request to the first sound frame handed to the device, for a 1 GB
// file against a 1 MB one with the same start (the player streams, so the two should
// match), for a 96 kHz file that goes through the rate converter, and the player's peak
// memory while it loops the 1 GB file.
//
// Runs on SDL's disk driver writing to /dev/null: no sound server is needed, and with
// no delay between periods the 1 GB loop goes round in seconds.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "playback/PlaySound.h"
#include "playback/SoundPlayer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRounds = 31;
constexpr std::uint32_t kOnce = tonelark::SND_ASYNC | tonelark::SND_NODEFAULT;
constexpr std::uint32_t kLoop = kOnce | tonelark::SND_LOOP;
constexpr std::uintmax_t kMegabyte = 1024 * 1024;
constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // 16-bit stereo

void putLE(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit stereo WAV of `totalBytes` bytes: a loud saw-tooth for its first megabyte,
// then (for a larger file) a hole the file system fills with zeros for free.
bool writeWave(const fs::path& path, std::uintmax_t totalBytes, std::uint32_t rate = kRate) {
    const auto dataBytes =
        static_cast<std::uint32_t>((totalBytes - 44) / kFrameBytes * kFrameBytes);
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    putLE(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(bytes, 16, 4);
    putLE(bytes, 1, 2);  // PCM
    putLE(bytes, 2, 2);
    putLE(bytes, rate, 4);
    putLE(bytes, rate * kFrameBytes, 4);
    putLE(bytes, kFrameBytes, 2);
    putLE(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    putLE(bytes, dataBytes, 4);
    const std::uint32_t loud = std::min<std::uint32_t>(dataBytes, kMegabyte - 44) / kFrameBytes;
    for (std::uint32_t frame = 0; frame < loud; ++frame) {
        const auto sample = static_cast<std::uint16_t>(8000 + (frame * 97) % 16000);
        putLE(bytes, sample, 2);
        putLE(bytes, sample, 2);
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    fs::resize_file(path, 44 + dataBytes, error);
    return !error;
}

// Resident memory of this process, in bytes.
std::uint64_t residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

void useDevice(const char* delayMs) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", delayMs, 1);
}

// Milliseconds from the request to the first frame handed to the device; < 0 on failure.
double timeToFirstFrame(const fs::path& wave) {
    auto& player = tonelark::SoundPlayer::instance();
    const auto requested = Clock::now();
    tonelark::sndPlaySoundA(wave.string(), kOnce);
    const auto deadline = requested + 10s;
    std::optional<Clock::time_point> first;
    while (!(first = player.progress().firstFrameAt) && Clock::now() < deadline)
        std::this_thread::sleep_for(50us);
    tonelark::sndPlaySoundA("", kOnce);
    player.waitUntilIdle(10s);
    if (!first) return -1.0;
    return std::chrono::duration<double, std::milli>(*first - requested).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Loops the file until the device has been given one pass and a tenth more, sampling
// resident memory; returns the peak.
std::uint64_t peakWhileLooping(const fs::path& wave, std::uint64_t fileFrames) {
    auto& player = tonelark::SoundPlayer::instance();
    tonelark::sndPlaySoundA(wave.string(), kLoop);
    std::uint64_t peak = residentBytes();
    const auto deadline = Clock::now() + 300s;
    while (player.progress().framesPlayed < fileFrames + fileFrames / 10 &&
           Clock::now() < deadline) {
        peak = std::max(peak, residentBytes());
        std::this_thread::sleep_for(2ms);
    }
    const bool wentRound = player.progress().framesPlayed >= fileFrames;
    tonelark::sndPlaySoundA("", kOnce);
    player.waitUntilIdle(10s);
    if (!wentRound) std::fprintf(stderr, "the loop did not go round in time\n");
    return peak;
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "tonelark-play-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    const fs::path small = folder / "1mb.wav";
    const fs::path large = folder / "1gb.wav";
    const fs::path converted = folder / "1mb-96k.wav";
    if (!writeWave(small, kMegabyte) || !writeWave(large, 1024 * kMegabyte) ||
        !writeWave(converted, kMegabyte, 96000)) {
        std::fprintf(stderr, "could not write the test files in %s\n", folder.c_str());
        fs::remove_all(folder);
        return 1;
    }
    const std::uint64_t largeFrames = (fs::file_size(large) - 44) / kFrameBytes;
    const std::uint64_t baseline = residentBytes();

    useDevice("1");
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    std::vector<double> convertedTimes;
    timeToFirstFrame(small);  // opens the device; not counted
    for (int round = 0; round < kRounds; ++round) {
        // Rotate which goes first, so that none always follows another.
        std::vector<std::pair<const fs::path*, std::vector<double>*>> order = {
            {&small, &smallTimes}, {&large, &largeTimes}, {&converted, &convertedTimes}};
        std::rotate(order.begin(), order.begin() + round % 3, order.end());
        for (const auto& [wave, times] : order) times->push_back(timeToFirstFrame(*wave));
    }
    bool failed = false;
    for (const auto* times : {&smallTimes, &largeTimes, &convertedTimes})
        failed = failed || *std::min_element(times->begin(), times->end()) < 0;

    tonelark::SoundPlayer::instance().shutdown();
    useDevice("0");
    const std::uint64_t peak = peakWhileLooping(large, largeFrames);
    tonelark::SoundPlayer::instance().shutdown();
    fs::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "a sound did not start\n");
        return 1;
    }

    const double smallMedian = median(smallTimes);
    const double largeMedian = median(largeTimes);
    const double convertedMedian = median(convertedTimes);
    std::printf(
        "medians over %d rounds, request to first frame: 1 GB %.3f ms, 1 MB %.3f ms, "
        "1 MB at 96 kHz %.3f ms\n",
        kRounds, largeMedian, smallMedian, convertedMedian);
    std::printf(
        "resident memory: %.1f MB before the first request, %.1f MB at the peak of the loop\n",
        static_cast<double>(baseline) / kMegabyte, static_cast<double>(peak) / kMegabyte);
    std::printf("play_start_1gb_vs_1mb: %.3f\n", largeMedian / smallMedian);
    // The slowest start a file of ordinary length has: one that needs rate conversion.
    std::printf("play_start_ms: %.3f\n", convertedMedian);
    std::printf("play_loop_1gb_peak_mb: %.1f\n",
                static_cast<double>(peak > baseline ? peak - baseline : 0) / kMegabyte);
    return 0;
}
