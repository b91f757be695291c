#include "app/window/AccessibleNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "app/window/CurrentEntryFocus.h"
#include "app/window/LevelControl.h"
#include "app/window/MenuBarWithCorner.h"
#include "app/window/PreviewLevel.h"
#include "app/window/StripAccessible.h"
#include "app/window/StripDescription.h"
#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "browse/DriveListBox.h"
#include "browse/FileListBox.h"
#include "display/PictureBox.h"

namespace tonelark {

namespace {

// "−6 dB" with a true minus sign, which speech reads as "minus"; "off".
QString levelText(int step) {
    //: The preview level turned all the way down: silence.
    if (step <= PreviewLevel::kOff) return QCoreApplication::translate("Accessibility", "off");
    return QCoreApplication::translate("Accessibility", "%1 dB")
        .arg(QString::number(PreviewLevel::decibelsOf(step)).replace(u'-', u'\u2212'));
}

QString perMilleText(int value) {
    return QCoreApplication::translate("Accessibility", "%1 per mille of the file").arg(value);
}

// Qt reads a combo box on Linux by its current entry, whatever name it is given; a
// screen reader takes the name of the label it is "labelled by" instead. The label is
// never shown: the window looks as before.
void labelDriveList(frmPlay& window) {
    auto* label = new QLabel(QCoreApplication::translate("Accessibility", "Drive"),
                             window.Drive1->parentWidget());
    label->setBuddy(window.Drive1);
    label->hide();
    window.Drive1->setAccessibleName(label->text());
}

void describeRangeBar(QScrollBar* bar, const QString& name) {
    bar->setAccessibleName(name);
    bar->setAccessibleDescription(perMilleText(bar->value()));
    QObject::connect(bar, &QScrollBar::valueChanged, bar,
                     [bar](int value) { bar->setAccessibleDescription(perMilleText(value)); });
}

void describeLevel(QMenuBar* bar, QSlider* slider) {
    slider->setAccessibleName(QCoreApplication::translate("Accessibility", "Preview level"));
    slider->setAccessibleDescription(levelText(slider->value()));
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [slider](int step) { slider->setAccessibleDescription(levelText(step)); });
    MenuBarWithCorner::install(bar);
}

}  // namespace

void AccessibleNames::apply(frmPlay& window,
                            std::function<std::optional<std::int64_t>()> heardFrame) {
    labelDriveList(window);
    window.Dir1->setAccessibleName(QCoreApplication::translate("Accessibility", "Folders"));
    window.File1->setAccessibleName(QCoreApplication::translate("Accessibility", "Sound files"));
    new CurrentEntryFocus(window.Dir1);
    new CurrentEntryFocus(window.File1);
    describeRangeBar(window.HScroll1,
                     QCoreApplication::translate("Accessibility", "Display start"));
    describeRangeBar(window.HScroll2, QCoreApplication::translate("Accessibility", "Display end"));
    //: An unseen button that holds the keyboard focus after a click on Play or Stop.
    window.cmdDummy->setAccessibleName(QCoreApplication::translate("Accessibility", "Player"));
    window.cmdPlay->setAccessibleName(QCoreApplication::translate("Accessibility", "Play"));
    window.cmdStop->setAccessibleName(QCoreApplication::translate("Accessibility", "Stop"));
    StripAccessible::install(window.waveForm);
    window.waveForm->setAccessibleName(QCoreApplication::translate("Accessibility", "Waveform"));
    describeLevel(window.menuBar(), window.levelControl()->slider());

    frmPlay* shown = &window;
    new StripDescription(window.waveForm,
                         {.drawn = [shown]() -> std::optional<StripDescription::Drawn> {
                              if (!shown->waveForm->hasLines() || shown->sLastFile.empty())
                                  return std::nullopt;
                              const SampleStore& store = shown->sampleStore();
                              return StripDescription::Drawn{
                                  shown->sLastFile, store.waveFormat.nChannels, store.lTotalFrames,
                                  store.waveFormat.nSamplesPerSec};
                          },
                          .heardFrame = std::move(heardFrame)});
}

}  // namespace tonelark
