#pragma once

#include <QListWidget>
#include <QRegularExpression>
#include <QString>

namespace tonelark {

// The file list: the files of one folder that match "*.wav". Names match without regard
// to letter case; hidden files (names beginning with a dot) and folders are left out; the
// list is sorted by name without regard to letter case. One entry at most is selected, and
// once one is, the user cannot empty the selection (a click beside the entries or a Ctrl+click
// on the selected one changes nothing); only setPath clears it.
//
// Signals, all synchronous inside the call or event that raised them:
// - pathChange() when setPath really changes the path;
// - click() when an entry becomes selected, by the mouse or by the keys that move the
//   selection (not when setPath empties the list, not on a click on the entry already
//   selected);
// - dblClick() on a double click on an entry, and on Enter while an entry is selected.
class FileListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString pattern() const;
    QString path() const;

    // Lists the folder's matching files with none selected. Setting the path already shown
    // lists the folder again without pathChange(). A folder that cannot be read lists
    // nothing; the path is still taken.
    void setPath(const QString& folder);

    int listCount() const;

    // The selected entry's bare name, empty when none is selected.
    QString fileName() const;

  signals:
    void pathChange();
    void click();
    void dblClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;

  private:
    void fill(const QStringList& names);
    void reportSelection();

    QString path_;
    QRegularExpression pattern_;
    bool filling_ = false;
};

}  // namespace tonelark
