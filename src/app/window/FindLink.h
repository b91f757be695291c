#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "app/find/FindWindow.h"

class QWidget;

namespace tonelark {

class FileListBox;
class StarredFiles;

// What joins the main window to Find and the favourites: a star beside each favourite in
// the file list and Ctrl+D there to star the selected file; the favourites, read when the
// list is first painted; the Find window, made when first opened, with what it asks of the
// main window (`host`; its starsChanged is the link's own).
class FindLink : public QObject {
    Q_OBJECT
  public:
    struct Places {
        std::string indexFolder;
        std::string favouritesFolder;
    };
    // `selection`: the full path of the file selected in `files`, or empty when none is.
    FindLink(QWidget* window, FileListBox* files, std::function<std::string()> selection,
             FindWindow::Host host, Places places);
    ~FindLink() override;

    // Opens Find (or raises it).
    void openFind();
    FindWindow* findWindow() const { return find_; }
    StarredFiles& starredFiles();
    // Stars or unstars the file selected in the file list.
    void starSelection();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    FileListBox* files_;
    std::function<std::string()> selection_;
    FindWindow::Host host_;
    Places places_;
    FindWindow* find_ = nullptr;
    std::unique_ptr<StarredFiles> starred_;
};

}  // namespace tonelark
