#include "display/DrawWaves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/Nearest.h"
#include "sound/SampleKind.h"
#include "sound/SampleReaders.h"

// A prefetch is a hint, so a compiler without one simply does without.
#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define TONELARK_HAS_PREFETCH 1
#endif
#elif defined(__GNUC__)
#define TONELARK_HAS_PREFETCH 1
#endif

namespace tonelark {

namespace {

using StereoReader = void (*)(const SampleStore&, std::int32_t, double&, double&);
using MonoReader = void (*)(const SampleStore&, std::int32_t, double&);

void prefetch(const std::uint8_t* address) {
#ifdef TONELARK_HAS_PREFETCH
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}

// The readers of one sample kind, picked once per drawing.
struct Readers {
    MonoReader mono;
    StereoReader stereo;
};

Readers readersFor(SampleKind kind) {
    switch (kind) {
        case SampleKind::pcm8:
            return {ReadMono8, ReadStereo8};
        case SampleKind::pcm16:
            return {ReadMono16, ReadStereo16};
        case SampleKind::pcm24:
            return {ReadMono24, ReadStereo24};
        case SampleKind::pcm32:
            return {ReadMono32, ReadStereo32};
        case SampleKind::float32:
            return {ReadMonoFloat32, ReadStereoFloat32};
        case SampleKind::float64:
            return {ReadMonoFloat64, ReadStereoFloat64};
        case SampleKind::aLaw:
            return {ReadMonoALaw, ReadStereoALaw};
        case SampleKind::muLaw:
            return {ReadMonoMuLaw, ReadStereoMuLaw};
    }
    return {ReadMono8, ReadStereo8};
}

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
        // A reader reads at most 16 bytes of a frame. A frame whose size does not divide
        // 64 (6 bytes: 24-bit stereo) may end in the next cache line, so its last byte
        // is asked for too.
        const std::int64_t last =
            offset + std::min<std::int64_t>(store.waveFormat.nBlockAlign, 16) - 1;
        if (store.lpWaveData != nullptr && offset >= 0 &&
            last < static_cast<std::int64_t>(store.hWaveData.filled())) {
            prefetch(store.lpWaveData + offset);
            prefetch(store.lpWaveData + last);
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
    const StereoReader read = readersFor(sampleKindOf(store)).stereo;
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
    const MonoReader read = readersFor(sampleKindOf(store)).mono;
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
