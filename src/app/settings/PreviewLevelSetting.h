#pragma once

namespace tonelark {

// The preview level as saved: in the per-user settings store beside the default folder
// (application "Tonelark", section "Settings"), key "Preview Level", as a person would
// write it: "-6 dB", "0 dB" or "off".
class PreviewLevelSetting {
  public:
    // PreviewLevel's step; 0 dB when the key is absent or holds no level.
    static int read();
    static void write(int step);
};

}  // namespace tonelark
