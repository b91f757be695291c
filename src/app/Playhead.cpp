/*
 * Draws a one-pixel white line over the strip at the frame being heard, moved on a 16 ms timer
 * from follow until playback stops or forget is called; it asks position_ for the frame and shown_
 * for the range of frames on show.
 */
#include "app/Playhead.h"

#include <QPalette>

#include <cmath>

#include "display/PictureBox.h"
#include "display/StripFrames.h"

namespace tonelark {

namespace {

// About one screen refresh.
constexpr int kFrameMilliseconds = 16;

}  // namespace

Playhead::Playhead(PictureBox* strip, std::function<SoundPosition()> position,
                   std::function<std::optional<Range>()> shown)
    : QWidget(strip), strip_(strip), position_(std::move(position)), shown_(std::move(shown)) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // Clicks go through to the strip beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &Playhead::place);
}

void Playhead::follow() {
    timer_.start();
    place();
}

void Playhead::forget() {
    timer_.stop();
    hide();
}

void Playhead::place() {
    const SoundPosition heard = position_();
    // Playback over: the timer stops too, so nothing polls until follow runs again.
    if (!heard.playing) {
        forget();
        return;
    }
    const std::optional<int> x = column(heard);
    // Off screen but still playing: hidden, while the timer keeps polling so the line comes back
    // once the frame is in view.
    if (!x) {
        hide();
        return;
    }
    const QRect area = strip_->contentsRect();
    setGeometry(area.left() + *x, area.top(), 1, area.height());
    show();
}

// The column of the drawing area under the frame heard, when it is on show there.
std::optional<int> Playhead::column(const SoundPosition& heard) const {
    const std::optional<Range> range = shown_();
    if (!range) return std::nullopt;
    if (heard.frame < 0) return std::nullopt;
    const StripFrames frames(range->startFrame, range->endFrame, strip_->width());
    const std::optional<double> column = frames.columnOf(heard.frame);
    if (!column) return std::nullopt;
    // Floors the fractional column, so 12.7 lands in column 12; a column past the contents' width
    // is not drawn.
    const int x = static_cast<int>(std::floor(*column));
    if (x >= strip_->contentsRect().width()) return std::nullopt;
    return x;
}

}  // namespace tonelark
