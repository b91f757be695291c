// How much a whole DrawWaves of a long stereo file costs beyond the painting itself:
// one DrawWaves into the picture box (clear, frame reads, lines) over one drawLines of
// the same segments on an image like the box's, measured interleaved in one run. Once
// for a 16-bit file and once for a 24-bit one, whose frames go through readers of their own.
#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/DrawWaves.h"
#include "display/PictureBox.h"
#include "display/WaveCanvas.h"
#include "sound/SampleEncoding.h"
#include "sound/SampleStore.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kFrames = 10 * 60 * 44100;  // ten minutes at 44100 Hz
constexpr int kRounds = 301;

// Ten minutes of stereo white noise in `bytesPerSample`-byte PCM, filled in memory as
// the loader would.
void fillWithNoise(tonelark::SampleStore& store, std::int16_t bytesPerSample) {
    const auto blockAlign = static_cast<std::int16_t>(2 * bytesPerSample);
    store.waveFormat.wFormatTag = 1;
    store.sampleEncoding = tonelark::SampleEncoding::pcm;
    store.waveFormat.nChannels = 2;
    store.waveFormat.nSamplesPerSec = 44100;
    store.waveFormat.nBlockAlign = blockAlign;
    store.waveFormat.wBitsPerSample = static_cast<std::int16_t>(8 * bytesPerSample);
    const std::size_t bytes = static_cast<std::size_t>(kFrames) * blockAlign;
    if (!store.hWaveData.allocate(bytes)) {
        std::fprintf(stderr, "cannot allocate %zu bytes\n", bytes);
        std::exit(1);
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint8_t* data = store.hWaveData.data();
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(data + i, &state, 8);
    }
    store.lpWaveData = data;
    store.lTotalFrames = kFrames;
    store.lStartFrame = 0;
    store.lEndFrame = kFrames;
    store.bLoaded = true;
}

// Collects the segments one DrawWaves draws, in twips.
class SegmentRecorder : public tonelark::WaveCanvas {
  public:
    SegmentRecorder(float width, float height) : width_(width), height_(height) {}
    void Cls() override { segments.clear(); }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Line(float x1, float y1, float x2, float y2) override {
        segments.emplace_back(x1, y1, x2, y2);
    }
    std::vector<QLineF> segments;

  private:
    float width_;
    float height_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The medians of one file's rounds, in milliseconds, and of the per-round ratio.
struct Figures {
    std::size_t segments;
    double drawWaves;
    double drawLines;
    double drawLinesWithPainter;
    double withoutPainting;
    double ratio;
};

// Rounds of one file, back to back as a user redraws one file: a whole DrawWaves into the
// box, then drawLines of the same segments on an image like the box's.
Figures measure(const tonelark::SampleStore& store, tonelark::PictureBox& box) {
    SegmentRecorder recorder(box.Width(), box.Height());
    tonelark::DrawWaves(store, recorder);
    const std::vector<QLineF> segments = recorder.segments;

    // An image like the box's own (same size, format and pixel ratio), held apart so that
    // painting on one never copies the other.
    QImage image = box.image().copy();
    const QPen pen(QColor(0, 255, 0), 0);
    const double scaleX = 1.0 / box.twipsPerPixelX();
    const double scaleY = 1.0 / box.twipsPerPixelY();

    std::vector<double> drawWaves;
    std::vector<double> drawLines;
    std::vector<double> drawLinesWithPainter;
    std::vector<double> ratios;
    std::vector<double> withoutPainting;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        tonelark::DrawWaves(store, box);
        const double whole = millisecondsSince(start);

        start = Clock::now();
        QPainter painter(&image);
        painter.setPen(pen);
        painter.scale(scaleX, scaleY);
        const auto callStart = Clock::now();
        painter.drawLines(segments.data(), static_cast<int>(segments.size()));
        const double call = millisecondsSince(callStart);
        painter.end();
        const double withPainter = millisecondsSince(start);

        drawWaves.push_back(whole);
        drawLines.push_back(call);
        drawLinesWithPainter.push_back(withPainter);
        ratios.push_back(whole / call);
    }
    // For reading the figures: the same DrawWaves with nothing painted.
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        tonelark::DrawWaves(store, recorder);
        withoutPainting.push_back(millisecondsSince(start));
    }
    return {segments.size(),         median(drawWaves),
            median(drawLines),       median(drawLinesWithPainter),
            median(withoutPainting), median(ratios)};
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    QApplication app(argc, argv);

    tonelark::PictureBox box;
    box.setTwipGeometry(120, 3000, 4455, 1035);
    box.Cls();

    // One file at a time, each released before the next is made.
    Figures stereo16{};
    Figures stereo24{};
    {
        tonelark::SampleStore store;
        fillWithNoise(store, 2);
        stereo16 = measure(store, box);
    }
    {
        tonelark::SampleStore store;
        fillWithNoise(store, 3);
        stereo24 = measure(store, box);
    }

    std::printf("drawwaves_segments: %zu\n", stereo16.segments);
    std::printf("drawwaves_stereo_ms: %.4f\n", stereo16.drawWaves);
    std::printf("drawlines_call_ms: %.4f\n", stereo16.drawLines);
    std::printf("drawlines_with_painter_ms: %.4f\n", stereo16.drawLinesWithPainter);
    std::printf("drawwaves_without_painting_ms: %.4f\n", stereo16.withoutPainting);
    std::printf("drawwaves_stereo24_ms: %.4f\n", stereo24.drawWaves);
    std::printf("drawlines_call_stereo24_ms: %.4f\n", stereo24.drawLines);
    std::printf("drawwaves_stereo24_without_painting_ms: %.4f\n", stereo24.withoutPainting);
    std::printf("drawwaves_stereo_vs_drawlines: %.3f\n", stereo16.ratio);
    std::printf("drawwaves_stereo24_vs_drawlines: %.3f\n", stereo24.ratio);
    return 0;
}
