#pragma once

namespace tonelark {

// Whether the file list shows every sound file, not only WAV files: the one option of the
// Options menu kept from run to run, since a user whose library is AIFF or FLAC wants it
// every time (key "All Sound Files" of the settings section, SettingsSection); off when
// never saved.
class AllSoundFilesSetting {
  public:
    static bool read();
    static void write(bool on);
};

}  // namespace tonelark
