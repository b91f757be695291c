#pragma once

#include <cstdint>
#include <optional>

namespace tonelark {

// Where the frames of the displayed range lie across the strip, as DrawWaves lays them
// out: lStartFrame at column 0, lEndFrame at column `width` (the strip's outer width, so
// the last columns fall under its frame). Columns are in any unit the caller likes,
// pixels say, counted from the left edge of the drawing area.
class StripFrames {
  public:
    StripFrames(std::int32_t startFrame, std::int32_t endFrame, double width);

    // Whether the range holds a frame and the strip has a width.
    bool drawable() const;

    // The column of `frame`, or nothing when it lies outside the displayed range.
    std::optional<double> columnOf(std::int64_t frame) const;

    // The frame under `column`, kept within the displayed range.
    std::int64_t frameAt(double column) const;

  private:
    std::int32_t start_;
    std::int32_t end_;
    double width_;
};

}  // namespace tonelark
