#pragma once

#include <string>

namespace tonelark {

// The folder that start-up opens, kept from run to run (key "Default Path" of the
// settings section, SettingsSection).
//
// The folder is its exact bytes. A path that is valid UTF-8 is stored as plain text, as
// a person would write it; any other path is stored as a byte array (the settings file
// shows it as @ByteArray(...) with the odd bytes escaped), so a folder named in an old
// code page comes back byte for byte.
class DefaultPathSetting {
  public:
    // The stored folder, or `fallback` when the key is absent.
    static std::string read(const std::string& fallback);
    // True when a folder has been stored.
    static bool isSaved();
    static void write(const std::string& folder);
};

}  // namespace tonelark
