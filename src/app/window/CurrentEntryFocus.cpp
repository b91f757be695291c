/*
 * Re-announces a list's current entry after Qt's own reports: gaining focus or a selection change
 * sets flags and queues one report for the next event loop pass, which sends a focus event for the
 * current row.
 */
#include "app/window/CurrentEntryFocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QItemSelectionModel>

namespace tonelark {

CurrentEntryFocus::CurrentEntryFocus(QAbstractItemView* view) : QObject(view), view_(view) {
    view_->installEventFilter(this);
    QItemSelectionModel* selection = view_->selectionModel();
    // Qt reports a moved current entry itself, in the same step as the selection.
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this] { currentMoved_ = true; });
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &CurrentEntryFocus::reportLater);
}

bool CurrentEntryFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::FocusIn) {
        focusArrived_ = true;
        reportLater();
    }
    return QObject::eventFilter(watched, event);
}

void CurrentEntryFocus::reportLater() {
    // Triggers in the same step share one queued report; none is queued while no accessibility
    // client is active.
    if (!QAccessible::isActive() || reportDue_) return;
    reportDue_ = true;
    QMetaObject::invokeMethod(this, &CurrentEntryFocus::report, Qt::QueuedConnection);
}

void CurrentEntryFocus::report() {
    // Qt already announced a current entry that moved, unless focus also arrived; the flags reset
    // even when nothing is sent.
    const bool alreadySaid = currentMoved_ && !focusArrived_;
    reportDue_ = currentMoved_ = focusArrived_ = false;
    const QModelIndex current = view_->currentIndex();
    if (alreadySaid || !view_->hasFocus() || !current.isValid()) return;
    // A list's entries are its accessible children in row order.
    QAccessibleEvent focus(view_, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

}  // namespace tonelark
