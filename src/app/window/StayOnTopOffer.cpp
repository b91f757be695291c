/*
 * Decides from the Qt platform name whether the window may keep itself on top. Where it may not,
 * the Always on Top menu item becomes a disabled entry whose tooltip and status tip point to the
 * desktop's own command.
 */
#include "app/window/StayOnTopOffer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "app/wayland/WaylandPlatform.h"

namespace tonelark {

bool canStayOnTop(const QString& platformName) {
    return !isWaylandPlatform(platformName.toStdString());
}

QString stayOnTopElsewhereTip() {
    return QCoreApplication::translate(
        "StayOnTopOffer",
        "This desktop does not let a program keep its window on top: use the desktop's own "
        "\"Always on Top\" or \"Keep Above\" instead (usually in the title bar's window menu).");
}

void offerStayOnTop(QAction* item, QMenu* menu, const QString& platformName) {
    // Where staying on top works, the item keeps its state, tip and enabled flag.
    if (canStayOnTop(platformName)) return;
    item->setEnabled(false);
    item->setToolTip(stayOnTopElsewhereTip());
    item->setStatusTip(stayOnTopElsewhereTip());
    // A menu hides its items' tooltips unless told otherwise, so without this the tip would never
    // show.
    menu->setToolTipsVisible(true);
}

}  // namespace tonelark
