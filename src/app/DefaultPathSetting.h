#pragma once

#include <QString>

namespace tonelark {

// The program's one persisted value: the folder that start-up opens. Kept in the
// per-user settings store of application "Tonelark", section "Settings", key "Default Path".
class DefaultPathSetting {
  public:
    // The stored value, or `fallback` when the key is absent.
    static QString read(const QString& fallback);
    static void write(const QString& folder);
};

}  // namespace tonelark
