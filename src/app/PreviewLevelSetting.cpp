/*
 * Persists the preview level step as its text form in the shared settings section, converted both
 * ways by PreviewLevel.
 */
#include "app/PreviewLevelSetting.h"

#include <QSettings>
#include <QString>

#include "app/PreviewLevel.h"
#include "app/SettingsStore.h"

namespace tonelark {
namespace {

constexpr auto kPreviewLevelKey = "Preview Level";

}  // namespace

int PreviewLevelSetting::read() {
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    const QString text = store.value(kPreviewLevelKey).toString();
    // An absent key reads as empty text; any text that stepOf finds no step for gives kUnity.
    return PreviewLevel::stepOf(text.toStdString()).value_or(PreviewLevel::kUnity);
}

void PreviewLevelSetting::write(int step) {
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    store.setValue(kPreviewLevelKey, QString::fromStdString(PreviewLevel::textOf(step)));
    store.sync();
}

}  // namespace tonelark
