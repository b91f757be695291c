#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tonelark {

// "Library Folders": the folders Find searches, to add to and remove from. Works on its
// own copy; folders() gives the list as the user left it.
class LibraryFoldersDialog : public QDialog {
    Q_OBJECT
  public:
    // Asks the user for a folder; empty when none was chosen.
    using ChooseFolder = std::function<std::string(QWidget* parent)>;

    LibraryFoldersDialog(std::vector<std::string> folders, QWidget* parent);

    const std::vector<std::string>& folders() const { return folders_; }
    // Tests choose without the platform's dialog.
    void setChooseFolder(ChooseFolder choose) { choose_ = std::move(choose); }

    void addFolder();
    void removeSelected();

  private:
    void fill();

    std::vector<std::string> folders_;
    ChooseFolder choose_;
    QListWidget* list_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace tonelark
