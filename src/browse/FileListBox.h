#pragma once

#include <QListWidget>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "browse/ListedFileRule.h"

namespace tonelark {

class FolderReader;
class FolderWatcher;
struct ShownName;

// The file list: the files of one folder that match its pattern, "*.wav" unless told other
// extensions (several patterns are joined by ';': "*.flac;*.wav"). Names match without
// regard to letter case; hidden files (names beginning with a dot) and folders are left
// out; the list is in natural order (NaturalOrder: "Hit 2" before "Hit 10"). One entry at most is
// selected, and once one is, the user cannot empty the selection (a click beside the
// entries or a Ctrl+click on the selected one changes nothing); only setPath clears it.
//
// Each entry keeps its name as the exact bytes of the folder listing; the text shown is
// displayName() of them. Paths given and returned are bytes too.
//
// While a folder is shown, files created, deleted or renamed in it appear and disappear
// within a second, raising no signal; the selection stays on its file while that file
// exists, and goes, silently, when it does not.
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
    ~FileListBox() override;

    // Lists folders through `reader`, which the folder list may share so that one listing
    // serves both.
    void setFolderReader(std::shared_ptr<FolderReader> reader);

    // The rule, as patterns joined by ';' ("*.wav").
    QString pattern() const;
    // Which files the list shows.
    const ListedFileRule& rule() const { return rule_; }
    // Lists the files with these extensions (lower case, no dot) from now on, and lists the
    // folder shown again at once, as when the disk changes: the selection stays on its
    // file while that file is listed, and no signal is raised.
    void setExtensions(std::vector<std::string> extensions);
    const std::string& path() const { return path_; }

    // Lists the folder's matching files with none selected. Setting the path already shown
    // lists the folder again without pathChange(). A folder that cannot be read lists
    // nothing; the path is still taken.
    void setPath(const std::string& folder);

    int listCount() const;

    // The selected entry's bare name as bytes, empty when none is selected.
    std::string fileName() const;

    // The bare name of the entry in `row`, as bytes; empty for a row that does not exist.
    std::string nameAt(int row) const;

    // The full path of the entry in `row` as exact bytes, ready for any file-system call
    // (opening, dragging out): the list's folder, one separator, the entry's name. Empty
    // for a row that does not exist.
    std::string fullPathAt(int row) const;

    // The full path of the selected entry as exact bytes; empty when none is selected.
    std::string selectedFullPath() const;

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
    std::vector<ShownName> listMatching();
    void fill(std::vector<ShownName> entries);
    void followDisk();
    int rowOfName(const std::string& name) const;
    int selectedRow() const;
    void reportSelection();

    std::shared_ptr<FolderReader> reader_;
    FolderWatcher* watcher_ = nullptr;
    std::string path_;
    std::vector<std::string> names_;  // the bytes of each row's name
    ListedFileRule rule_;
    bool filling_ = false;
};

}  // namespace tonelark
