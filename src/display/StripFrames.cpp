/*
 * Maps frames of the displayed range onto strip columns in a straight line, and back. An empty
 * range or a zero width makes columnOf give nothing and frameAt give the start frame.
 */
#include "display/StripFrames.h"

#include <algorithm>
#include <cmath>

namespace tonelark {

StripFrames::StripFrames(std::int32_t startFrame, std::int32_t endFrame, double width)
    : start_(startFrame), end_(endFrame), width_(width) {}

bool StripFrames::drawable() const {
    return end_ > start_ && width_ > 0.0;
}

std::optional<double> StripFrames::columnOf(std::int64_t frame) const {
    if (!drawable() || frame < start_ || frame >= end_) return std::nullopt;
    // With start 100, end 300 and width 400, frame 150 lies at column 100.
    return static_cast<double>(frame - start_) * width_ / static_cast<double>(end_ - start_);
}

std::int64_t StripFrames::frameAt(double column) const {
    if (!drawable()) return start_;
    const double span = static_cast<double>(end_) - static_cast<double>(start_);
    const double frame = static_cast<double>(start_) + std::floor(column * span / width_);
    // Columns past the width still give end - 1.
    return static_cast<std::int64_t>(
        std::clamp(frame, static_cast<double>(start_), static_cast<double>(end_) - 1.0));
}

}  // namespace tonelark
