/*
 * Reads and writes the all-sound-files switch in the shared settings section; an absent key reads
 * as off.
 */
#include "app/AllSoundFilesSetting.h"

#include <QSettings>

#include "app/SettingsStore.h"

namespace tonelark {
namespace {

constexpr auto kAllSoundFilesKey = "All Sound Files";

}  // namespace

bool AllSoundFilesSetting::read() {
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    return store.value(kAllSoundFilesKey, false).toBool();
}

void AllSoundFilesSetting::write(bool on) {
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    store.setValue(kAllSoundFilesKey, on);
    // Flushes the value to permanent storage before returning.
    store.sync();
}

}  // namespace tonelark
