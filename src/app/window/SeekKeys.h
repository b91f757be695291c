#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace tonelark {

// The click in the strip from the keyboard: while the drawn file is heard, Shift+Left and
// Shift+Right in the file list hear it again from a tenth of the displayed range earlier
// or later (SteppedStart). Otherwise the keys do nothing.
class SeekKeys : public QObject {
    Q_OBJECT

  public:
    struct Actions {
        // The frame of the drawn file being heard, nothing while it is not heard.
        std::function<std::optional<std::int64_t>()> heardFrame;
        // The displayed range's first frame and the frame after its last.
        std::function<std::pair<std::int64_t, std::int64_t>()> range;
        // Hears the drawn file from a frame, as a click in the strip does.
        std::function<void(std::int64_t frame)> playFrom;
    };
    SeekKeys(QWidget* fileList, Actions actions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* fileList_;
    Actions actions_;
};

}  // namespace tonelark
