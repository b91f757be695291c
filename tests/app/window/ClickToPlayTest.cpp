// A click in the strip, heard through the real player module on SDL's disk driver: a file
// whose first half is a 500 Hz tone and second half a 1500 Hz tone, clicked at three
// quarters of the strip, sounds only 1500 Hz, for about a quarter of the file.
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "../WindowTestFiles.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/window/frmPlay.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "playback/PlayerModule.h"
#include "playback/SignalMeasures.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using namespace std::chrono_literals;
using test::Channel;
using test::toneAmplitude;

constexpr int kRate = 44100;
constexpr std::int64_t kFrames = kRate;  // one second
constexpr std::int64_t kDeviceBlock = 1024;
constexpr double kAmplitude = 0.5;

// Half a second of 500 Hz, then half a second of 1500 Hz, mono 16-bit.
Bytes twoTones() {
    Bytes data;
    for (std::int64_t n = 0; n < kFrames; ++n) {
        const double frequency = n < kFrames / 2 ? 500.0 : 1500.0;
        const auto sample = static_cast<std::int16_t>(std::lround(
            32767.0 * kAmplitude * std::sin(2.0 * std::numbers::pi * frequency * n / kRate)));
        data.push_back(static_cast<std::uint8_t>(sample & 0xff));
        data.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xff));
    }
    return RiffBuilder()
        .chunk("fmt ", WavFixture::format(1, 16, kRate))
        .chunk("data", data)
        .bytes();
}

std::vector<float> readFloats(const std::filesystem::path& path, std::uintmax_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::uintmax_t sizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Where the first sample that is not silent starts in the file written from `from` on
// (a whole frame's offset), once there is one; `from` if none came by `deadline`.
std::uintmax_t firstSound(const std::filesystem::path& path, std::uintmax_t from,
                          std::chrono::steady_clock::time_point deadline) {
    constexpr std::uintmax_t kFrameBytes = 2 * sizeof(float);
    std::uintmax_t scanned = from;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::uintmax_t size = sizeOf(path) / kFrameBytes * kFrameBytes;
        if (size > scanned) {
            const std::vector<float> samples = readFloats(path, scanned);
            const std::size_t whole = (size - scanned) / sizeof(float);
            for (std::size_t i = 0; i < std::min(whole, samples.size()); ++i)
                if (samples[i] != 0.0f) return scanned + i / 2 * kFrameBytes;
            scanned = size;
        }
        std::this_thread::sleep_for(5ms);
    }
    return from;
}

class ClickToPlayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        output_ = new TempFolder();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (output_->string() + "/output.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        unsetenv("SDL_AUDIO_FREQUENCY");
        player_ = new PlayerModule({TONELARK_TEST_PLAYER_MODULE});
    }
    // The module stays loaded for the process, as in the program.
    static void TearDownTestSuite() {
        player_->request("", 3);
        delete output_;
    }

    void SetUp() override {
        folder_ = tmp_.string() + "/music";
        QDir().mkpath(QFile::decodeName(folder_.c_str()));
        WavFixture::writeFile(folder_ + "/tones.wav", twoTones());
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
        DefaultPathSetting::write(folder_);
        frmPlay::Services services;
        services.volumes = std::make_shared<FixedVolumeSource>(std::vector<std::string>{"/"});
        services.programFolder = folder_;
        services.homeFolder = folder_;
        services.playSound = [](const std::string& name, std::uint32_t flags) {
            return player_->request(name, flags);
        };
        services.playSoundFrom = [](const std::string& name, std::uint32_t flags,
                                    std::int64_t frame) {
            return player_->request(name, flags, frame);
        };
        services.soundPosition = [] { return player_->position(); };
        services.setLevel = [](float gain) { player_->setLevel(gain); };
        window_ = std::make_unique<frmPlay>(services);
        window_->Form_Load();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        const auto items = window_->File1->findItems("tones.wav", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        window_->File1->setCurrentItem(items.front());
        ASSERT_TRUE(loadFinished(*window_));
        ASSERT_TRUE(window_->waveForm->hasLines());
    }

    // Clicks at `fraction` of the strip; what the device got from then until `frames`
    // frames of output later (the disk driver runs faster than real time).
    std::vector<float> clickAndListen(double fraction, std::int64_t frames) {
        const std::filesystem::path output = output_->string() + "/output.raw";
        const std::uintmax_t mark = sizeOf(output);
        const QRect area = window_->waveForm->contentsRect();
        const QPoint at(area.left() + static_cast<int>(fraction * window_->waveForm->width()),
                        area.center().y());
        QTest::mouseClick(window_->waveForm, Qt::LeftButton, {}, at);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // The disk driver writes silence, faster than real time, until the request's
        // thread has opened and decoded the sound's start: listen from its first sample.
        const std::uintmax_t start = firstSound(output, mark, deadline);
        const auto wanted = start + static_cast<std::uintmax_t>(frames) * 2 * sizeof(float);
        while (sizeOf(output) < wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        // Stopped, with the fade of a sound still playing in this capture, not the next.
        player_->request("", 3);
        const auto faded = sizeOf(output) + 4 * kDeviceBlock * 2 * sizeof(float);
        while (sizeOf(output) < faded && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return readFloats(output, mark);
    }

    static TempFolder* output_;
    static PlayerModule* player_;
    TempFolder tmp_;
    std::string folder_;
    std::unique_ptr<frmPlay> window_;
};
TempFolder* ClickToPlayTest::output_ = nullptr;
PlayerModule* ClickToPlayTest::player_ = nullptr;

// The first and one past the last frame of the left channel that is not silent.
std::pair<std::size_t, std::size_t> soundSpan(const std::vector<float>& stereo) {
    const std::size_t frames = stereo.size() / 2;
    std::size_t first = 0;
    while (first < frames && stereo[2 * first] == 0.0f) ++first;
    std::size_t end = frames;
    while (end > first && stereo[2 * (end - 1)] == 0.0f) --end;
    return {first, end};
}

TEST_F(ClickToPlayTest, AClickAtThreeQuartersSoundsOnlyTheSecondToneForAboutAQuarter) {
    struct Case {
        const char* name;
        int startBar;        // thousandths
        std::int64_t heard;  // frames from the frame at three quarters to the file's end
    };
    const Case cases[] = {
        {"whole file", 0, kFrames / 4},
        {"zoomed to the second half", 500, kFrames / 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_->HScroll1->setValue(c.startBar);
        const std::vector<float> output = clickAndListen(0.75, kFrames);
        const auto [first, end] = soundSpan(output);
        ASSERT_LT(first, end);
        // Within one pixel's worth of frames plus one device block.
        const double pixel = static_cast<double>(kFrames - window_->sampleStore().lStartFrame) /
                             window_->waveForm->width();
        EXPECT_NEAR(static_cast<double>(end - first), static_cast<double>(c.heard),
                    pixel + kDeviceBlock);
        const Channel left{output, 2, 0};
        const test::Stretch sound{left, first, end - first};
        EXPECT_NEAR(toneAmplitude(sound, 1500.0, kRate), kAmplitude, 0.02);
        EXPECT_LT(toneAmplitude(sound, 500.0, kRate), 0.005);
    }
}

TEST_F(ClickToPlayTest, WithLoopOnTheRestOfTheFileIsFollowedByTheWholeFile) {
    window_->mnuOptionsLoop->trigger();
    const std::vector<float> output = clickAndListen(0.75, 2 * kFrames);
    const auto [first, end] = soundSpan(output);
    ASSERT_GE(end - first, static_cast<std::size_t>(kFrames));
    const Channel left{output, 2, 0};
    const auto tail = static_cast<std::size_t>(kFrames / 4);
    // The quarter after the click is the second tone; the loop then starts with the first.
    const std::size_t margin = 2048;
    const test::Stretch rest{left, first + margin, tail - 2 * margin};
    const test::Stretch loop{left, first + tail + margin, kFrames / 2 - 2 * margin};
    EXPECT_NEAR(toneAmplitude(rest, 1500.0, kRate), kAmplitude, 0.02);
    EXPECT_NEAR(toneAmplitude(loop, 500.0, kRate), kAmplitude, 0.02);
    EXPECT_LT(toneAmplitude(loop, 1500.0, kRate), 0.005);
}

}  // namespace
}  // namespace tonelark
