#include "DrawWaves.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "Nearest.h"
#include "SampleReaders.h"

namespace tonelark {

namespace {

using StereoReader = void (*)(const SampleStore&, std::int32_t, double&, double&);
using MonoReader = void (*)(const SampleStore&, std::int32_t, double&);

// The columns that get a point and how each finds its frame.
struct Columns {
    double framesPerTwip;  // b
    std::int32_t last;     // E
    std::int32_t step;     // S, at least 1
    std::int32_t startFrame;

    std::int32_t frameAt(std::int64_t x) const {
        return nearest<std::int32_t>(framesPerTwip * static_cast<double>(x) + startFrame);
    }

    // Calls draw(x, n) for the columns x = 0, S, 2S ... while x <= E, n being the frame
    // of column x. Over a long file every column's frame lies in another part of the
    // block and is a cache miss, so each frame number is worked out kAhead columns early
    // and its bytes asked for then (a hint only: the reader still reads the frame), which
    // lets the misses overlap. Columns count in 64 bits: S can be huge when the range
    // holds very few frames.
    template <typename Draw>
    void forEach(const SampleStore& store, Draw draw) const {
        constexpr std::int64_t kAhead = 16;
        std::array<std::int32_t, kAhead> frames{};
        for (std::int64_t i = 0; i < kAhead && i * step <= last; ++i) {
            frames[static_cast<std::size_t>(i)] = plan(store, i * step);
        }
        for (std::int64_t i = 0; i * step <= last; ++i) {
            const std::size_t slot = static_cast<std::size_t>(i % kAhead);
            const std::int32_t frame = frames[slot];
            if ((i + kAhead) * step <= last) frames[slot] = plan(store, (i + kAhead) * step);
            draw(static_cast<std::int32_t>(i * step), frame);
        }
    }

    std::int32_t plan(const SampleStore& store, std::int64_t x) const {
        const std::int32_t frame = frameAt(x);
        const std::int64_t offset = std::int64_t{frame} * store.waveFormat.nBlockAlign;
        if (store.lpWaveData != nullptr && offset >= 0 &&
            offset < static_cast<std::int64_t>(store.hWaveData.size())) {
            __builtin_prefetch(store.lpWaveData + offset);
        }
        return frame;
    }
};

// One trace: its centre line and the point drawn last. Sums are taken in 64 bits so
// that an absurd canvas height cannot overflow them.
class Trace {
  public:
    explicit Trace(std::int64_t centre) : centre_(centre) {}

    void lineTo(WaveCanvas& canvas, std::int32_t x, std::int32_t offset) {
        canvas.Line(static_cast<float>(previousX_), static_cast<float>(centre_ + previousOffset_),
                    static_cast<float>(x), static_cast<float>(centre_ + offset));
        previousX_ = x;
        previousOffset_ = offset;
    }

  private:
    std::int64_t centre_;
    std::int32_t previousX_ = 0;
    std::int32_t previousOffset_ = 0;
};

std::int32_t offsetOf(double sample, std::int32_t amplitude) {
    return nearest<std::int32_t>(sample * amplitude);
}

void drawTwoTraces(const SampleStore& store, WaveCanvas& canvas, double b, double c) {
    const std::int32_t d = nearest<std::int32_t>(static_cast<double>(canvas.Height()) / 4.0);
    const Columns columns{b, nearest<std::int32_t>(canvas.Width()), nearest<std::int32_t>(c),
                          store.lStartFrame};
    const StereoReader read = store.waveFormat.wBitsPerSample == 16 ? ReadStereo16 : ReadStereo8;
    Trace upper(d);
    Trace lower(3 * static_cast<std::int64_t>(d));
    canvas.beginLines();
    columns.forEach(store, [&](std::int32_t x, std::int32_t frame) {
        double s1 = 0.0;
        double s2 = 0.0;
        read(store, frame, s1, s2);
        upper.lineTo(canvas, x, offsetOf(s1, d));
        lower.lineTo(canvas, x, offsetOf(s2, d));
    });
    canvas.endLines();
}

void drawOneTrace(const SampleStore& store, WaveCanvas& canvas, double b, double c) {
    const std::int32_t d = nearest<std::int32_t>(static_cast<double>(canvas.Height()) / 2.0);
    const Columns columns{b, nearest<std::int32_t>(canvas.Width()), nearest<std::int32_t>(c),
                          store.lStartFrame};
    const MonoReader read = store.waveFormat.wBitsPerSample == 16 ? ReadMono16 : ReadMono8;
    Trace trace(d);
    canvas.beginLines();
    columns.forEach(store, [&](std::int32_t x, std::int32_t frame) {
        double s = 0.0;
        read(store, frame, s);
        trace.lineTo(canvas, x, offsetOf(s, d));
    });
    canvas.endLines();
}

}  // namespace

void DrawWaves(const SampleStore& store, WaveCanvas& canvas) {
    canvas.Cls();
    if (!store.bLoaded) return;

    const float W = canvas.Width();
    if (!(W > 0.0f) || !std::isfinite(W)) return;
    // The difference is taken in 64 bits: the two ends are written by the range rules,
    // but a store filled by hand may hold any pair.
    const auto frames = static_cast<std::int64_t>(store.lEndFrame) - store.lStartFrame;
    // An empty or reversed range has nothing to show, and 1 / b would divide by zero.
    if (frames <= 0) return;
    const double b = static_cast<double>(frames) / W;
    const double c = b < 1.0 ? 1.0 / b : 1.0;

    if (store.waveFormat.nChannels == 2) {
        drawTwoTraces(store, canvas, b, c);
    } else {
        drawOneTrace(store, canvas, b, c);
    }
}

}  // namespace tonelark
