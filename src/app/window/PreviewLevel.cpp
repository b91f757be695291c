/*
 * Converts between level steps, gains and the text kept in the settings.
 */
#include "app/window/PreviewLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Nearest.h"

namespace tonelark {

float PreviewLevel::gainOf(int step) {
    if (step <= kOff) return 0.0f;
    if (step >= kUnity) return 1.0f;
    // Example: step 15 is (15 - 21) * 3 = -18 dB, a gain of 10^(-18/20), about 0.126.
    return static_cast<float>(std::pow(10.0, decibelsOf(step) / 20.0));
}

std::string PreviewLevel::textOf(int step) {
    if (step <= kOff) return "off";
    return std::to_string(decibelsOf(std::min(step, kUnity))) + " dB";
}

std::optional<int> PreviewLevel::stepOf(const std::string& text) {
    if (text == "off") return kOff;
    double decibels = 0.0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, decibels);
    if (error != std::errc() || !(rest == end || std::string_view(rest, end) == " dB"))
        return std::nullopt;
    if (!std::isfinite(decibels)) return std::nullopt;
    // Example: "-7 dB" gives -7 / 3, about -2.33, nearest -2, step 19; the clamp keeps any
    // decibels at step 1 or above, so only "off" gives kOff.
    const int step = nearest<int>(decibels / kDecibelsPerStep) + kUnity;
    return std::clamp(step, kOff + 1, kUnity);
}

}  // namespace tonelark
