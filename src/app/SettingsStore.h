#pragma once

#include <QSettings>
#include <QString>

namespace tonelark {

// The one store every setting of the program lives in, and the section of it that holds
// them: one place names it, so no setting can end up in a store of its own.
inline constexpr auto kSettingsSection = "Settings";

inline QSettings openSettingsStore() {
    return QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
}

}  // namespace tonelark
