#pragma once

#include <QString>

class QAction;
class QMenu;

namespace tonelark {

// Whether a window of this Qt platform can keep itself above the others. Native Wayland
// has no request for it (xdg-shell leaves stacking to the compositor alone), and asking
// Qt for it there only unmaps and maps the window again, elsewhere.
bool canStayOnTop(const QString& platformName);

// Where the platform cannot keep the window on top, shows the Always on Top item as
// unavailable: disabled (its shortcut too), with a tip that names the desktop's own
// command. Elsewhere the item stays as it is.
void offerStayOnTop(QAction* item, QMenu* menu, const QString& platformName);

// The tip shown on the unavailable item.
QString stayOnTopElsewhereTip();

}  // namespace tonelark
