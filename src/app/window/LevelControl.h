#pragma once

#include <QObject>

#include <functional>

class QMainWindow;
class QSlider;

namespace tonelark {

// The preview level: a compact slider in the menu bar's right corner (so nothing of the
// window's layout moves), lowered and raised by 3 dB with Ctrl+Down and Ctrl+Up from
// anywhere in the window, from 0 dB down to -60 dB and off. Its tooltip tells the level.
// The level is kept in the settings beside the default folder and comes back at the next
// start; every change goes to the player through `apply` as a gain.
class LevelControl : public QObject {
    Q_OBJECT

  public:
    LevelControl(QMainWindow* window, std::function<void(float gain)> apply);

    QSlider* slider() const { return slider_; }
    // PreviewLevel's step.
    int step() const;
    void setStep(int step);
    void lower();
    void raise();

  private:
    void changed(int step);

    QSlider* slider_;
    std::function<void(float gain)> apply_;
};

}  // namespace tonelark
