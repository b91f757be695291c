#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

#include "playback/PlaySound.h"

namespace tonelark {

class PictureBox;

// The playhead: a one-pixel white line over the waveform strip at the frame being heard.
// The strip paints it over its kept picture, so moving it repaints at most two columns of
// the strip and the picture is never drawn again. It looks at the player only while a sound it
// follows plays: when the line is due in the next column (at most sixty times a second, at least
// ten), and hides when that sound ends.
class Playhead : public QObject {
    Q_OBJECT

  public:
    // The displayed range, lStartFrame to lEndFrame, of a file of `rate` frames a second.
    struct Range {
        std::int32_t startFrame = 0;
        std::int32_t endFrame = 0;
        std::int32_t rate = 0;
    };
    // `position` asks the player what is heard; `shown` gives the strip's range while the
    // strip shows the sound being played, nothing otherwise.
    Playhead(PictureBox* strip, std::function<SoundPosition()> position,
             std::function<std::optional<Range>()> shown);

    // A sound was asked for: the line follows it until it is no longer heard.
    void follow();
    // No line and no more looking at the player, until the next follow.
    void forget();

    bool following() const { return timer_.isActive(); }
    // Whether the line is on the strip.
    bool isVisible() const;

  private:
    void place();
    int millisecondsToNextColumn(const Range& range, std::int64_t frame) const;

    PictureBox* strip_;
    std::function<SoundPosition()> position_;
    std::function<std::optional<Range>()> shown_;
    QTimer timer_;
};

}  // namespace tonelark
