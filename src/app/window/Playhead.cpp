#include "app/window/Playhead.h"

#include <algorithm>
#include <cmath>

#include "display/PictureBox.h"
#include "display/StripFrames.h"

namespace tonelark {

namespace {

// About one screen refresh: the line never moves more often.
constexpr int kFrameMilliseconds = 16;
// The longest it goes without looking, so that a sound that ends by itself loses its line
// soon after, and a sound outside the displayed range gets it soon after it enters.
constexpr int kLongestLookMilliseconds = 40;
// Looking this much after the next column is due lands past it even when the device's
// reckoning of the sound runs a little behind the clock, so it is seldom looked at twice.
constexpr int kLateMilliseconds = 4;

}  // namespace

Playhead::Playhead(PictureBox* strip, std::function<SoundPosition()> position,
                   std::function<std::optional<Range>()> shown)
    : QObject(strip), strip_(strip), position_(std::move(position)), shown_(std::move(shown)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Playhead::place);
}

void Playhead::follow() {
    place();
}

void Playhead::forget() {
    timer_.stop();
    strip_->hidePlayhead();
}

bool Playhead::isVisible() const {
    return strip_->playheadColumn().has_value();
}

// Puts the line where the sound is heard, or hides it, and looks again when it is due.
void Playhead::place() {
    const SoundPosition heard = position_();
    if (!heard.playing) {
        forget();
        return;
    }
    const std::optional<Range> range = shown_();
    const int areaWidth = strip_->contentsRect().width();
    std::optional<double> column;
    if (range && heard.frame >= 0)
        column =
            StripFrames(range->startFrame, range->endFrame, strip_->width()).columnOf(heard.frame);
    const int x = column ? static_cast<int>(std::floor(*column)) : -1;
    if (x < 0 || x >= areaWidth) {
        strip_->hidePlayhead();
        timer_.start(kLongestLookMilliseconds);
        return;
    }
    strip_->showPlayhead(x);
    timer_.start(millisecondsToNextColumn(*range, heard.frame));
}

// How long until the sound reaches the column after the one of `frame`.
int Playhead::millisecondsToNextColumn(const Range& range, std::int64_t frame) const {
    if (range.rate <= 0) return kFrameMilliseconds;
    const StripFrames frames(range.startFrame, range.endFrame, strip_->width());
    std::int64_t next = frame + 1;
    const double column = std::floor(frames.columnOf(frame).value_or(0.0));
    // The first frame past this column: frameAt rounds down, so step on from it.
    next = std::max(next, frames.frameAt(column + 1.0));
    while (next < range.endFrame && std::floor(frames.columnOf(next).value_or(0.0)) <= column)
        ++next;
    const double milliseconds =
        1000.0 * static_cast<double>(next - frame) / range.rate + kLateMilliseconds;
    return std::clamp(static_cast<int>(std::ceil(milliseconds)), kFrameMilliseconds,
                      kLongestLookMilliseconds);
}

}  // namespace tonelark
