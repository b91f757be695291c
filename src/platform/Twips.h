#pragma once

#include <cstdint>

#include "platform/Nearest.h"

namespace tonelark {

// Positions and sizes of windows and controls are kept in twips (1/1440 inch); the
// screen turns them into pixels at its logical density (15 twips a pixel at 96 DPI).
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kUsualTwipsPerPixel = 15.0;

// Twips per pixel at `logicalDpi`. A density that is not positive (a screen that
// reports nothing) is taken as the usual 96 DPI, so that callers never divide by 0.
inline double twipsPerPixel(double logicalDpi) {
    if (!(logicalDpi > 0.0)) return kUsualTwipsPerPixel;
    return kTwipsPerInch / logicalDpi;
}

// Whole pixels nearest to a length in twips.
inline std::int32_t twipsToPixels(double twips, double twipsPerPixel) {
    return nearest<std::int32_t>(twips / twipsPerPixel);
}

inline double pixelsToTwips(double pixels, double twipsPerPixel) {
    return pixels * twipsPerPixel;
}

}  // namespace tonelark
