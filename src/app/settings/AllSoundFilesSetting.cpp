/*
 * Reads and writes the all-sound-files flag through SettingsSection, opening a fresh section for
 * each call.
 */
#include "app/settings/AllSoundFilesSetting.h"

#include "app/settings/SettingsSection.h"

namespace tonelark {
namespace {

constexpr auto kAllSoundFilesKey = "All Sound Files";

}  // namespace

bool AllSoundFilesSetting::read() {
    SettingsSection settings;
    // A missing key reads as false.
    return settings.value(kAllSoundFilesKey, false).toBool();
}

void AllSoundFilesSetting::write(bool on) {
    SettingsSection settings;
    settings.write(kAllSoundFilesKey, on);
}

}  // namespace tonelark
