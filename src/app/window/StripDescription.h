#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tonelark {

// What a screen reader is told the waveform strip shows: the file drawn, its channels and
// length, and while that file is heard, the point being heard. The text is the strip's
// accessible description, kept up to date only while assistive technology listens, and
// then at no cost while nothing is heard.
class StripDescription : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

  public:
    // The file drawn in the strip: its path as bytes, channels, frames and frame rate.
    struct Drawn {
        std::string path;
        int channels = 0;
        std::int64_t frames = 0;
        int rate = 0;
    };
    struct Sources {
        // The file drawn, nothing while the strip is empty.
        std::function<std::optional<Drawn>()> drawn;
        // The frame of the drawn file being heard, nothing while it is not heard.
        std::function<std::optional<std::int64_t>()> heardFrame;
    };

    StripDescription(QWidget* strip, Sources sources);
    ~StripDescription() override;

    // "take.wav, stereo, 2.5 seconds", and ", playing at 1.2 seconds" while it is heard.
    static QString textOf(const std::optional<Drawn>& drawn,
                          std::optional<std::int64_t> heardFrame);

    // Sets the description from the sources now.
    void update();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void accessibilityActiveChanged(bool active) override;

    QWidget* strip_;
    Sources sources_;
    QTimer timer_;
    bool active_ = false;
};

}  // namespace tonelark
