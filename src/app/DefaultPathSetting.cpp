#include "DefaultPathSetting.h"

#include <QSettings>

namespace tonelark {
namespace {

constexpr auto kSection = "Settings";
constexpr auto kKey = "Default Path";

QSettings openStore() {
    return QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
}

}  // namespace

QString DefaultPathSetting::read(const QString& fallback) {
    QSettings store = openStore();
    store.beginGroup(kSection);
    return store.value(kKey, fallback).toString();
}

void DefaultPathSetting::write(const QString& folder) {
    QSettings store = openStore();
    store.beginGroup(kSection);
    store.setValue(kKey, folder);
    store.sync();
}

}  // namespace tonelark
