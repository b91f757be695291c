#pragma once

#include <optional>
#include <string>

namespace tonelark {

// The preview level in 3 dB steps: step 0 is off (silence), steps 1 to 20 are -60 dB to
// -3 dB, and the top step, 21, is 0 dB, where sound plays exactly as the file has it.
class PreviewLevel {
  public:
    static constexpr int kOff = 0;
    static constexpr int kUnity = 21;
    static constexpr int kDecibelsPerStep = 3;

    static int decibelsOf(int step) { return (step - kUnity) * kDecibelsPerStep; }
    // The factor samples are played at: exactly 1 at the top step, 0 when off.
    static float gainOf(int step);
    // "0 dB", "-6 dB", "off": as the level's tooltip and the settings show it.
    static std::string textOf(int step);
    // The step a text of textOf stands for, the nearest step for other decibels; nothing
    // for what is not a level at all.
    static std::optional<int> stepOf(const std::string& text);
};

}  // namespace tonelark
