#include "DrawWaves.h"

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

    std::int32_t frameAt(std::int32_t x) const {
        return nearest<std::int32_t>(framesPerTwip * x + startFrame);
    }

    // Calls draw(x) for x = 0, S, 2S ... while x <= E, without ever stepping x past
    // the 32-bit range (S can be huge when the range holds very few frames).
    template <typename Draw>
    void forEach(Draw draw) const {
        for (std::int32_t x = 0;; x += step) {
            draw(x);
            if (x > last - step) break;
        }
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
    columns.forEach([&](std::int32_t x) {
        double s1 = 0.0;
        double s2 = 0.0;
        read(store, columns.frameAt(x), s1, s2);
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
    columns.forEach([&](std::int32_t x) {
        double s = 0.0;
        read(store, columns.frameAt(x), s);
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
