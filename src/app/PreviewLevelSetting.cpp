#include "app/PreviewLevelSetting.h"

#include <QSettings>
#include <QString>

#include "app/PreviewLevel.h"

namespace tonelark {
namespace {

constexpr auto kSection = "Settings";
constexpr auto kKey = "Preview Level";

}  // namespace

int PreviewLevelSetting::read() {
    QSettings store(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
    store.beginGroup(kSection);
    const QString text = store.value(kKey).toString();
    return PreviewLevel::stepOf(text.toStdString()).value_or(PreviewLevel::kUnity);
}

void PreviewLevelSetting::write(int step) {
    QSettings store(QStringLiteral("Tonelark"), QStringLiteral("Tonelark"));
    store.beginGroup(kSection);
    store.setValue(kKey, QString::fromStdString(PreviewLevel::textOf(step)));
    store.sync();
}

}  // namespace tonelark
