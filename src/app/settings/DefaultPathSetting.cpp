/*
 * Stores the default folder so its bytes survive: as text when they are valid UTF-8, as a byte
 * array otherwise; read accepts either form.
 */
#include "app/settings/DefaultPathSetting.h"

#include <QByteArray>
#include <QString>

#include "app/settings/SettingsSection.h"

namespace tonelark {
namespace {

constexpr auto kDefaultPathKey = "Default Path";

// Invalid UTF-8 is replaced while decoding, so a name with a lone byte of an old code page
// re-encodes to different bytes and fails this check.
bool isUtf8Text(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

}  // namespace

std::string DefaultPathSetting::read(const std::string& fallback) {
    SettingsSection settings;
    const QVariant value = settings.value(kDefaultPathKey);
    if (!value.isValid()) return fallback;
    // A byte array comes back exactly as stored; text is re-encoded as UTF-8, which gives back the
    // bytes write stored.
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return value.toString().toUtf8().toStdString();
}

bool DefaultPathSetting::isSaved() {
    SettingsSection settings;
    return settings.contains(kDefaultPathKey);
}

void DefaultPathSetting::write(const std::string& folder) {
    const QByteArray bytes = QByteArray::fromStdString(folder);
    SettingsSection settings;
    if (isUtf8Text(bytes)) {
        settings.write(kDefaultPathKey, QString::fromUtf8(bytes));
    } else {
        settings.write(kDefaultPathKey, bytes);
    }
}

}  // namespace tonelark
