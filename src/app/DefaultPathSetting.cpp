#include "app/DefaultPathSetting.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace tonelark {
namespace {

constexpr auto kSection = "Settings";
constexpr auto kKey = "Default Path";

QSettings openStore() {
    return QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
}

bool isUtf8Text(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

}  // namespace

std::string DefaultPathSetting::read(const std::string& fallback) {
    QSettings store = openStore();
    store.beginGroup(kSection);
    const QVariant value = store.value(kKey);
    if (!value.isValid()) return fallback;
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return value.toString().toUtf8().toStdString();
}

bool DefaultPathSetting::isSaved() {
    QSettings store = openStore();
    store.beginGroup(kSection);
    return store.contains(kKey);
}

void DefaultPathSetting::write(const std::string& folder) {
    const QByteArray bytes = QByteArray::fromStdString(folder);
    QSettings store = openStore();
    store.beginGroup(kSection);
    if (isUtf8Text(bytes)) {
        store.setValue(kKey, QString::fromUtf8(bytes));
    } else {
        store.setValue(kKey, bytes);
    }
    store.sync();
}

}  // namespace tonelark
