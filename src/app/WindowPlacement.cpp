/*
 * Converts a window's outer twips to a 16-bit pixel placement, dividing each edge or size by the
 * twips per pixel of its axis.
 */
#include "app/WindowPlacement.h"

#include "platform/Nearest.h"

#include <algorithm>
#include <limits>

namespace tonelark {

std::optional<std::int16_t> twipsToPixels16(double twips, double twipsPerPixel) {
    const std::int32_t divisor = nearest<std::int32_t>(twipsPerPixel);
    // A ratio of 0.5 or less rounds to zero or below and gives no usable quotient; 15.4 rounds to
    // 15, so 1500 twips give 100 pixels.
    if (divisor <= 0) return std::nullopt;
    // Widen first: INT32_MIN / -1 cannot happen with a positive divisor, and the quotient
    // always fits 32 bits, so only the narrowing needs a guard.
    const std::int64_t quotient = std::int64_t{nearest<std::int32_t>(twips)} / divisor;
    constexpr std::int64_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int16_t>::max();
    // For example, 600000 twips at 15 per pixel gives 40000, which is clamped to 32767.
    return static_cast<std::int16_t>(std::clamp(quotient, lo, hi));
}

std::optional<WindowPlacement> computeWindowPlacement(const OuterTwips& outer,
                                                      double twipsPerPixelX,
                                                      double twipsPerPixelY) {
    const auto x = twipsToPixels16(outer.left, twipsPerPixelX);
    const auto y = twipsToPixels16(outer.top, twipsPerPixelY);
    const auto cx = twipsToPixels16(outer.width, twipsPerPixelX);
    const auto cy = twipsToPixels16(outer.height, twipsPerPixelY);
    // One unusable axis empties the whole placement.
    if (!x || !y || !cx || !cy) return std::nullopt;
    return WindowPlacement{*x, *y, *cx, *cy};
}

}  // namespace tonelark
