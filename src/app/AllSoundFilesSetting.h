#pragma once

namespace tonelark {

// Whether the file list shows every sound file, not only WAV files: the one option kept
// from run to run, since a user whose library is AIFF or FLAC wants it every time. Kept
// beside the default folder (application "Tonelark", section "Settings", key "All Sound
// Files"); off when never saved.
class AllSoundFilesSetting {
  public:
    static bool read();
    static void write(bool on);
};

}  // namespace tonelark
