#pragma once

#include <QAccessibleWidget>

class QMenuBar;

namespace tonelark {

// What assistive technology reads of the menu bar: Qt's own menu items, followed by the
// widgets in the bar's corners, which Qt's menu bar leaves out of the accessibility tree
// (so the preview level in the corner could not be found by a screen reader at all).
class MenuBarWithCorner : public QAccessibleWidget {
  public:
    // Takes the place of Qt's interface for `bar`, which it keeps for the menu items. Call
    // it once the corner widgets are set, before any screen reader has walked the tree.
    static void install(QMenuBar* bar);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    MenuBarWithCorner(QMenuBar* bar, QAccessibleInterface* items);
    QList<QWidget*> cornerWidgets() const;

    QAccessibleInterface* items_;
};

}  // namespace tonelark
