#pragma once

#include <QObject>

#include "app/transfer/EntryPath.h"

class QAbstractItemView;

namespace tonelark {

// Ctrl+C in a list of files puts the selected entry's file on the clipboard as a drag of it
// offers it (a file manager pastes a copy, an audio editor imports it), where the view
// itself would copy the name shown as text. With nothing selected, the clipboard is left
// alone. Lives as a child of the list.
class FileCopyKey : public QObject {
    Q_OBJECT

  public:
    // `pathAt` gives an entry's path (its exact bytes).
    FileCopyKey(QAbstractItemView* list, EntryPathAt pathAt);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void copySelected();

    QAbstractItemView* list_;
    EntryPathAt pathAt_;
};

}  // namespace tonelark
