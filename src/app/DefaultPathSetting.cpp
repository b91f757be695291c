/*
 * Keeps the default folder as UTF-8 text when its bytes are valid UTF-8 and as raw bytes
 * otherwise, so read returns exactly the bytes written.
 */
#include "app/DefaultPathSetting.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

#include "app/SettingsStore.h"

namespace tonelark {
namespace {

constexpr auto kDefaultPathKey = "Default Path";

// True when decoding and re-encoding give back the same bytes; invalid UTF-8 comes back changed,
// so it fails.
bool isUtf8Text(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

}  // namespace

std::string DefaultPathSetting::read(const std::string& fallback) {
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    const QVariant value = store.value(kDefaultPathKey);
    if (!value.isValid()) return fallback;
    // A byte array value was written for non-UTF-8 bytes and is returned unchanged.
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return value.toString().toUtf8().toStdString();
}

bool DefaultPathSetting::isSaved() {
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    return store.contains(kDefaultPathKey);
}

void DefaultPathSetting::write(const std::string& folder) {
    const QByteArray bytes = QByteArray::fromStdString(folder);
    QSettings store = openSettingsStore();
    store.beginGroup(kSettingsSection);
    if (isUtf8Text(bytes)) {
        store.setValue(kDefaultPathKey, QString::fromUtf8(bytes));
    } else {
        store.setValue(kDefaultPathKey, bytes);
    }
    store.sync();
}

}  // namespace tonelark
