#pragma once

#include <QObject>

class QAbstractItemView;

namespace tonelark {

// Tells a screen reader which entry of a list has the focus where Qt leaves it unsaid or
// says it too early. Qt reports the current entry as it becomes current, so the entry a
// list makes current on gaining the focus is reported before the list itself, and a screen
// reader then hears the list last; and an arrow key that only selects the current entry
// (the file list's first key) reports no entry at all. Both are reported again here, once
// the list's own reports are out, so the last thing heard is always the entry.
class CurrentEntryFocus : public QObject {
    Q_OBJECT

  public:
    explicit CurrentEntryFocus(QAbstractItemView* view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void reportLater();
    void report();

    QAbstractItemView* view_;
    bool currentMoved_ = false;
    bool reportDue_ = false;
    bool focusArrived_ = false;
};

}  // namespace tonelark
