#pragma once

#include <QListWidget>
#include <QString>
#include <map>
#include <string>

namespace tonelark {

class FolderContents;
class VolumeSource;

// The folder list. It shows the folders of its path from the root down, each indented one
// step further and marked open, then the sub-folders of the path (hidden ones left out,
// sorted without regard to letter case). Only opening a folder, by double click or Enter,
// changes the path; a single click or the arrow keys just move the highlight.
//
// change() is emitted whenever the path really changes, by code or by the user opening a
// folder, synchronously inside the call or event that changed it. Failures are returned as
// the system's description and leave the path and the list as they were. `volumes` tells
// which drive a path is on, to remember each drive's current folder; it must outlive the
// control.
class DirListBox : public QListWidget {
    Q_OBJECT
  public:
    // The full path of the folder an entry stands for.
    static constexpr int PathRole = Qt::UserRole;

    explicit DirListBox(const VolumeSource& volumes, QWidget* parent = nullptr);

    // The full path of the folder shown: the root ends with the separator ("/"), any other
    // folder has none. Empty until a path is first set.
    QString path() const;

    // Shows `folder` (relative paths are taken from the process's current folder). Returns
    // an empty text on success, otherwise the system's description of why the folder
    // cannot be listed. Setting the path shown lists it again without change().
    QString setPath(const QString& folder);

    // Shows the current folder of `drive`: the folder last shown on it in this run, else its
    // root. If the remembered folder has gone, the nearest folder above it that can still
    // be listed is shown. Returns as setPath does; when even the root cannot be listed the
    // description is the root's.
    QString setDrive(const QString& drive);

  signals:
    void change();
    // The user opened a folder that cannot be listed; the path stays. Code that calls
    // setPath or setDrive gets the description as the result instead.
    void openFailed(const QString& description);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QString showFolder(const std::string& folder);
    void display(const FolderContents& contents);
    void open(const QString& folder);
    void rememberFolder();

    const VolumeSource& volumes_;
    std::string path_;
    std::map<std::string, std::string> folderOfDrive_;  // keyed by the drive's root
};

}  // namespace tonelark
