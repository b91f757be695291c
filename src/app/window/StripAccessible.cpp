/*
 * Presents the waveform strip to assistive technology with the Graphic role.
 */
#include "app/window/StripAccessible.h"

namespace tonelark {

void StripAccessible::install(QWidget* strip) {
    QAccessible::registerAccessibleInterface(new StripAccessible(strip));
}

StripAccessible::StripAccessible(QWidget* strip) : QAccessibleWidget(strip, QAccessible::Graphic) {}

}  // namespace tonelark
