#include "app/AllSoundFilesSetting.h"

#include <QSettings>
#include <QString>

namespace tonelark {
namespace {

constexpr auto kKey = "Settings/All Sound Files";

QSettings openStore() {
    return QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
}

}  // namespace

bool AllSoundFilesSetting::read() {
    return openStore().value(kKey, false).toBool();
}

void AllSoundFilesSetting::write(bool on) {
    QSettings store = openStore();
    store.setValue(kKey, on);
    store.sync();
}

}  // namespace tonelark
