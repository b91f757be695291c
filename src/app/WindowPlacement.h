#pragma once

#include <cstdint>
#include <optional>

namespace tonelark {

// A window's outer edges and size in twips, in screen coordinates.
struct OuterTwips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The same window in whole pixels, as the window manager is handed it.
struct WindowPlacement {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// One measure in twips to pixels: the measure and the twips per pixel are each rounded
// to the nearest 32-bit integer (halves to even), then divided as integers, truncating
// toward zero, so -100 twips at 15 twips per pixel is -6, not -7.
// The quotient is clamped to the 16-bit range rather than wrapped: a value that far out
// cannot come from a window on a screen, and clamping keeps it on the same side.
// Empty when the twips per pixel rounds to zero or below: there is no sensible quotient.
std::optional<std::int16_t> twipsToPixels16(double twips, double twipsPerPixel);

// x and cx use the horizontal twips per pixel, y and cy the vertical one.
// Empty when either twips per pixel is unusable (see twipsToPixels16).
std::optional<WindowPlacement> computeWindowPlacement(const OuterTwips& outer,
                                                      double twipsPerPixelX, double twipsPerPixelY);

}  // namespace tonelark
