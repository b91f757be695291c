/*
 * Wraps two QScrollBars as RangeBars. Each bar gets the range 0 to 32767 with steps of 1, and
 * every position is clamped before it is set or read. valueChanged is wired through direct
 * connections, so DisplayRange's handler runs inside the setter. connectTo drops any earlier
 * connections before making new ones, and the destructor drops them too, so a range that outlives
 * this object is no longer called.
 */
#include "display/ScrollBarRangeBars.h"

#include <QScrollBar>
#include <algorithm>

#include "display/DisplayRange.h"

namespace tonelark {

namespace {

std::int32_t clampToBar(std::int32_t position) {
    return std::clamp(position, RangeBars::kMinimum, RangeBars::kMaximum);
}

}  // namespace

ScrollBarRangeBars::ScrollBarRangeBars(QScrollBar* startBar, QScrollBar* endBar)
    : startBar_(startBar), endBar_(endBar) {
    setUpBar(startBar_);
    setUpBar(endBar_);
}

ScrollBarRangeBars::~ScrollBarRangeBars() {
    disconnectAll();
}

void ScrollBarRangeBars::setUpBar(QScrollBar* bar) {
    bar->setRange(kMinimum, kMaximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
}

void ScrollBarRangeBars::connectTo(DisplayRange& range) {
    disconnectAll();
    // The bar is the context object, so the connection also ends if the bar is destroyed first.
    startConnection_ = QObject::connect(
        startBar_, &QScrollBar::valueChanged, startBar_, [&range] { range.HScroll1_Change(); },
        Qt::DirectConnection);
    endConnection_ = QObject::connect(
        endBar_, &QScrollBar::valueChanged, endBar_, [&range] { range.HScroll2_Change(); },
        Qt::DirectConnection);
}

void ScrollBarRangeBars::disconnectAll() {
    QObject::disconnect(startConnection_);
    QObject::disconnect(endConnection_);
}

std::int16_t ScrollBarRangeBars::startPosition() const {
    // Clamped again on reading, so a bar whose range was changed elsewhere still gives a position
    // that fits 16 bits.
    return static_cast<std::int16_t>(clampToBar(startBar_->value()));
}

std::int16_t ScrollBarRangeBars::endPosition() const {
    return static_cast<std::int16_t>(clampToBar(endBar_->value()));
}

void ScrollBarRangeBars::setStartPosition(std::int32_t position) {
    startBar_->setValue(clampToBar(position));
}

void ScrollBarRangeBars::setEndPosition(std::int32_t position) {
    endBar_->setValue(clampToBar(position));
}

}  // namespace tonelark
