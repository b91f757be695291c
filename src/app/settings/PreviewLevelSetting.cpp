/*
 * Saves the preview level in PreviewLevel's text form and reads it back through the same
 * conversion, so both directions share one format.
 */
#include "app/settings/PreviewLevelSetting.h"

#include <QString>

#include "app/settings/SettingsSection.h"
#include "app/window/PreviewLevel.h"

namespace tonelark {
namespace {

constexpr auto kPreviewLevelKey = "Preview Level";

}  // namespace

int PreviewLevelSetting::read() {
    SettingsSection settings;
    const QString text = settings.value(kPreviewLevelKey).toString();
    // An absent key gives an empty text; whenever stepOf returns no step, kUnity is used.
    return PreviewLevel::stepOf(text.toStdString()).value_or(PreviewLevel::kUnity);
}

void PreviewLevelSetting::write(int step) {
    SettingsSection settings;
    settings.write(kPreviewLevelKey, QString::fromStdString(PreviewLevel::textOf(step)));
}

}  // namespace tonelark
