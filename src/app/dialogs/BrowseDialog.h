#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tonelark {

// The folder-browse dialog: a prompt, a tree of folders under a "My Computer" item that
// holds the volumes, OK and Cancel. Browse() shows it modally; selectedFolder() then gives
// the chosen folder's full path, or "" when none was chosen.
//
// The tree is built afresh at every Browse(), so it shows the volumes mounted at that
// moment; a folder's subfolders are listed only when it is first expanded, hidden ones
// left out. Folders are their exact bytes (any name works, whatever its encoding); the
// captions are for display only. The widgets carry object names: prompt, folderTree,
// buttons.
class BrowseDialog : public QDialog {
    Q_OBJECT

  public:
    // Browses the given folders as the volumes under the root item. Each is returned as
    // given.
    explicit BrowseDialog(std::vector<std::string> volumes, QWidget* parent = nullptr);

    // The stored settings. The dialog has one way of browsing, choosing one folder.
    // rootfolder is the caption of the root item, which stands for the whole machine and is
    // not a folder itself.
    QString prompt1() const { return prompt1_; }
    void setPrompt1(const QString& prompt) { prompt1_ = prompt; }
    QString rootfolder() const { return rootfolder_; }
    void setRootfolder(const QString& caption) { rootfolder_ = caption; }

    // Shows the dialog modally; returns when the user has closed it.
    void Browse();

    // The folder chosen at the last Browse(), as bytes, or "" when the user cancelled,
    // closed the dialog, or pressed OK on no folder or on the root item.
    const std::string& selectedFolder() const { return selectedFolder_; }

  private slots:
    void loadChildren(QTreeWidgetItem* item);
    void acceptChoice();

  private:
    void createControls();
    void fillTree();
    QTreeWidgetItem* addFolderItem(QTreeWidgetItem* parent, const QString& caption,
                                   const std::string& path);

    std::vector<std::string> volumes_;
    QString prompt1_ = QStringLiteral(
        "Please select the default folder, which will be opened every time you start Tonelark.");
    QString rootfolder_ = QStringLiteral("My Computer");
    std::string selectedFolder_;

    QLabel* prompt_ = nullptr;
    QTreeWidget* tree_ = nullptr;
};

}  // namespace tonelark
