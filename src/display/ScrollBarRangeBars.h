#pragma once

#include <QMetaObject>
#include <cstdint>

#include "display/RangeBars.h"

class QScrollBar;

namespace tonelark {

class DisplayRange;

// The range bars over two real scroll bars. A QScrollBar already behaves as RangeBars
// asks: setValue clamps to the bar's range and emits valueChanged, synchronously, only
// when the value really changes; a direct connection then runs the handler inside it.
class ScrollBarRangeBars : public RangeBars {
  public:
    // Sets both bars up as range bars (minimum 0, maximum 32767, small and large change
    // 1). The bars must outlive this object.
    ScrollBarRangeBars(QScrollBar* startBar, QScrollBar* endBar);
    ~ScrollBarRangeBars() override;
    ScrollBarRangeBars(const ScrollBarRangeBars&) = delete;
    ScrollBarRangeBars& operator=(const ScrollBarRangeBars&) = delete;

    static void setUpBar(QScrollBar* bar);

    // Runs range's HScroll1_Change on every change of the start bar and HScroll2_Change
    // on every change of the end bar, directly inside the change. The connections end
    // with this object (or at the next connectTo); `range` must live until then.
    void connectTo(DisplayRange& range);

    std::int16_t startPosition() const override;
    std::int16_t endPosition() const override;
    void setStartPosition(std::int32_t position) override;
    void setEndPosition(std::int32_t position) override;

  private:
    void disconnectAll();

    QScrollBar* startBar_;
    QScrollBar* endBar_;
    QMetaObject::Connection startConnection_;
    QMetaObject::Connection endConnection_;
};

}  // namespace tonelark
