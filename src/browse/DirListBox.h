#pragma once

#include <QListWidget>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace tonelark {

class FolderContents;
class FolderReader;
class FolderWatcher;
class VolumeSource;

// The folder list. It shows the folders of its path from the root down, each indented one
// step further and marked open, then the sub-folders of the path (hidden ones left out,
// in natural order, NaturalOrder's). Only opening a folder, by double click or Enter,
// changes the path; a single click or the arrow keys just move the highlight. The folder
// shown is always scrolled into view, however deep it lies.
//
// Paths and names are the file system's bytes; each entry keeps its folder's full path
// as bytes (PathRole, a QByteArray) and shows it through displayName().
//
// change() is emitted whenever the path really changes, by code or by the user opening a
// folder, synchronously inside the call or event that changed it. Failures are returned as
// the system's description and leave the path and the list as they were. While a folder
// is shown, sub-folders created, deleted or renamed in it appear and disappear within a
// second, raising no signal. `volumes` tells which drive a path is on, to remember each
// drive's current folder; it must outlive the control.
class DirListBox : public QListWidget {
    Q_OBJECT
  public:
    // The full path of the folder an entry stands for, as a QByteArray.
    static constexpr int PathRole = Qt::UserRole;

    explicit DirListBox(const VolumeSource& volumes, QWidget* parent = nullptr);
    ~DirListBox() override;

    // Lists folders through `reader`, which the file list may share so that one listing
    // serves both.
    void setFolderReader(std::shared_ptr<FolderReader> reader);

    // The full path of the folder shown: the root ends with the separator ("/"), any other
    // folder has none. Empty until a path is first set.
    const std::string& path() const { return path_; }

    // Shows `folder` (relative paths are taken from the process's current folder). Returns
    // an empty text on success, otherwise the system's description of why the folder
    // cannot be listed. Setting the path shown lists it again without change().
    QString setPath(const std::string& folder);

    // Shows the current folder of `drive`: the folder last shown on it in this run, else its
    // root. If the remembered folder has gone, the nearest folder above it that can still
    // be listed is shown. Returns as setPath does; when even the root cannot be listed the
    // description is the root's.
    QString setDrive(const std::string& drive);

    // The folder an entry stands for.
    static std::string pathOf(const QListWidgetItem* item);

  signals:
    void change();
    // The user opened a folder that cannot be listed; the path stays. Code that calls
    // setPath or setDrive gets the description as the result instead.
    void openFailed(const QString& description);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

  private:
    QString showFolder(const std::string& folder);
    void display(const FolderContents& contents, const std::string& highlighted);
    void followDisk();
    void revealShown();
    void open(const std::string& folder);
    void rememberFolder();
    std::string rememberedFolderOn(const std::string& root) const;

    const VolumeSource& volumes_;
    std::shared_ptr<FolderReader> reader_;
    FolderWatcher* watcher_ = nullptr;
    std::string path_;
    QListWidgetItem* shown_ = nullptr;
    bool revealPending_ = false;
    // The folders shown in this run, the latest last, each once: a drive's current folder
    // is the latest of them on that drive.
    std::vector<std::string> shownFolders_;
};

}  // namespace tonelark
