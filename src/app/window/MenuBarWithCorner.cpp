#include "app/window/MenuBarWithCorner.h"

#include <QMenuBar>

namespace tonelark {

void MenuBarWithCorner::install(QMenuBar* bar) {
    // Qt's interface stays in its cache and still answers for the menu items; registering
    // this one makes every later query for the bar (the window's children, the items'
    // parent) come here.
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(bar);
    if (items == nullptr) return;
    QAccessible::registerAccessibleInterface(new MenuBarWithCorner(bar, items));
}

MenuBarWithCorner::MenuBarWithCorner(QMenuBar* bar, QAccessibleInterface* items)
    : QAccessibleWidget(bar, QAccessible::MenuBar), items_(items) {}

QList<QWidget*> MenuBarWithCorner::cornerWidgets() const {
    const auto* bar = static_cast<const QMenuBar*>(widget());
    QList<QWidget*> corners;
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (QWidget* shown = bar->cornerWidget(corner)) corners.append(shown);
    return corners;
}

int MenuBarWithCorner::childCount() const {
    return items_->childCount() + static_cast<int>(cornerWidgets().size());
}

QAccessibleInterface* MenuBarWithCorner::child(int index) const {
    const int items = items_->childCount();
    if (index < items) return items_->child(index);
    const QList<QWidget*> corners = cornerWidgets();
    if (index - items >= corners.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(corners.at(index - items));
}

int MenuBarWithCorner::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    const int corner =
        static_cast<int>(cornerWidgets().indexOf(qobject_cast<QWidget*>(child->object())));
    if (corner >= 0) return items_->childCount() + corner;
    return items_->indexOfChild(child);
}

}  // namespace tonelark
