/*
 * Puts the preview level's slider in the menu bar's corner and keeps the slider, the player's gain
 * and the stored setting in step. Every change, whether it comes from dragging, the shortcuts or
 * setStep, arrives through valueChanged in changed. changed updates the tooltip, passes the gain
 * to apply and writes the setting. The stored value is set before the connection exists, so the
 * constructor passes it to apply once by hand at its end.
 */
#include "app/window/LevelControl.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QSlider>

#include "app/language/TranslatedTexts.h"
#include "app/settings/PreviewLevelSetting.h"
#include "app/window/PreviewLevel.h"

namespace tonelark {

namespace {

constexpr int kSliderWidth = 64;

QString toolTipOf(int step) {
    return LevelControl::tr("Level: %1").arg(TranslatedTexts::levelText(step, QLocale()));
}

}  // namespace

LevelControl::LevelControl(QMainWindow* window, std::function<void(float gain)> apply)
    : QObject(window), slider_(new QSlider(Qt::Horizontal)), apply_(std::move(apply)) {
    // The range clamps setStep: lower at kOff and raise at kUnity leave the value as it is, so no
    // valueChanged fires and nothing is written.
    slider_->setRange(PreviewLevel::kOff, PreviewLevel::kUnity);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setValue(PreviewLevelSetting::read());
    slider_->setToolTip(toolTipOf(slider_->value()));
    slider_->setAccessibleName(QStringLiteral("Level"));
    // Out of the tab order: the keys reach it from anywhere instead.
    slider_->setFocusPolicy(Qt::NoFocus);
    // No taller than the menu titles, so that the menu bar keeps its height.
    QMenuBar* bar = window->menuBar();
    slider_->setFixedSize(kSliderWidth, bar->sizeHint().height());
    bar->setCornerWidget(slider_, Qt::TopRightCorner);
    connect(slider_, &QSlider::valueChanged, this, &LevelControl::changed);

    auto* down = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), window);
    auto* up = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), window);
    connect(down, &QShortcut::activated, this, &LevelControl::lower);
    connect(up, &QShortcut::activated, this, &LevelControl::raise);
    apply_(PreviewLevel::gainOf(step()));
}

int LevelControl::step() const {
    return slider_->value();
}

void LevelControl::setStep(int step) {
    slider_->setValue(step);
}

void LevelControl::lower() {
    setStep(step() - 1);
}

void LevelControl::raise() {
    setStep(step() + 1);
}

void LevelControl::changed(int step) {
    slider_->setToolTip(toolTipOf(step));
    apply_(PreviewLevel::gainOf(step));
    PreviewLevelSetting::write(step);
}

}  // namespace tonelark
