#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "playback/PlaySound.h"
#include "sound/SampleStore.h"

class QAction;
class QColor;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace tonelark {

class BackgroundLoad;
class DirListBox;
class FindLink;
class FindWindow;
class DisplayRange;
class DriveListBox;
class FileListBox;
class FolderReader;
class LevelControl;
class OffThreadWork;
class Playhead;
class PictureBox;
class ScrollBarRangeBars;
class StarredFiles;
class VolumeSource;
class WindowDropTarget;

// The main window. It owns the controls, the option flags and the remembered path;
// its handlers are thin and call into the subsystem folders for the work.
class frmPlay : public QMainWindow {
    Q_OBJECT

  public:
    struct Services {
        // The drives the lists offer; the mounted volumes when null.
        std::shared_ptr<VolumeSource> volumes;
        // How the lists read folders; the disk when null.
        std::shared_ptr<FolderReader> folders;
        // The folder that holds the program file (bytes); the application's folder when empty.
        std::string programFolder;
        // The user's Music folder (bytes), where the first start goes when the program's
        // folder holds no sound; the system's when empty.
        std::string musicFolder;
        // The user's home folder (bytes), where start-up goes when neither the saved folder
        // nor the program's can be listed; $HOME when empty.
        std::string homeFolder;
        // Ends the program; quits the application when empty.
        std::function<void()> endProgram;
        // The sound player's request; the process-wide player when empty.
        std::function<bool(const std::string& name, std::uint32_t flags)> playSound;
        // The same request for a sound that starts at a frame; the process-wide player's
        // when empty. So are the two below.
        std::function<bool(const std::string& name, std::uint32_t flags, std::int64_t frame)>
            playSoundFrom;
        // What is heard of the latest sound.
        std::function<SoundPosition()> soundPosition;
        // The preview level's gain for every sound from now on.
        std::function<void(float gain)> setLevel;
        // Where Find keeps its index (a cache) and the favourites (the user's data); the
        // XDG folders when empty.
        std::string indexFolder;
        std::string favouritesFolder;
    };

    explicit frmPlay(Services services = {});
    ~frmPlay() override;

    // Start-up; runs once, before the window is first shown.
    void Form_Load();

    // Controls, offered to the rest of the window as plain state.
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QPushButton* cmdDummy = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdStop = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    PictureBox* waveForm = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;

    QAction* mnuFileFind = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuOptionsDefaultFolder = nullptr;
    QAction* mnuOptionsAlwaysOnTop = nullptr;
    QAction* mnuOptionsShowGraph = nullptr;
    QAction* mnuOptionsAutoPlay = nullptr;
    QAction* mnuOptionsLoop = nullptr;
    QAction* mnuOptionsAllSoundFiles = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // Window state, in declared order. Paths are the file system's bytes: vDefaultPath
    // holds them as a QByteArray, sLastFile as they are.
    QVariant vDefaultPath;
    bool bDriveChange = true;
    std::string sLastFile;
    bool bShowGraph = true;
    bool bAutoPlay = false;
    bool bLoop = false;
    // The file list shows every sound file libsndfile reads, not only WAV files.
    bool bAllSoundFiles = false;

    SampleStore& sampleStore() { return store_; }
    Playhead* playhead() const { return playhead_; }
    LevelControl* levelControl() const { return level_; }
    // Find's window, once it has been opened.
    FindWindow* findWindow() const;
    StarredFiles& starredFiles();

    // Event handlers.
    void Drive1_Change();
    void Dir1_Change();
    void File1_PathChange();
    void File1_Click();
    void File1_DblClick();
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdPlay_MouseUp();
    void cmdStop_MouseUp();
    void waveForm_MouseDown(int x);
    void mnuFileFind_Click();
    void mnuFileClose_Click();
    void mnuOptionsDefaultFolder_Click();
    void mnuOptionsAlwaysOnTop_Click();
    void mnuOptionsShowGraph_Click();
    void mnuOptionsAutoPlay_Click();
    void mnuOptionsLoop_Click();
    void mnuOptionsAllSoundFiles_Click();
    void mnuHelpAbout_Click();

    void DrawWaves();

    // What Find asks of the window for a result: draw it as a click in the file list would
    // (AutoPlay plays it), play it, open its folder with it selected.
    void selectFoundFile(const std::string& path);
    void playFile(const std::string& path);
    void showInFolder(const std::string& path);
    // After `path` was opened in the lists (dropped, pasted or shown from Find): if it is
    // the file drawn last and is selected, draws it again on the strip the change of
    // folder cleared, and enables Play.
    void drawAgainIfDrawnLast(const std::string& path);

    // The full path of the file selected in the file list, as the exact bytes every
    // file-system call takes: the folder list's path, one separator, the file's name.
    // With no file selected, the folder's path and a separator.
    std::string fullPathOfSelection() const;
    // The file selected last, in the file list or in Find: the one Play, a click in the
    // strip and the seek keys hear.
    std::string selectedFile() const;

    // Outer heights in twips with the waveform strip shown and hidden.
    static constexpr int kTallHeight = 4860;
    static constexpr int kShortHeight = 3660;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One menu item: what it shows and the handler its click runs.
    enum class CheckMark { none, off, on };
    struct MenuItem {
        QString caption;
        QKeySequence shortcut;
        CheckMark check = CheckMark::none;
        void (frmPlay::*handler)() = nullptr;
    };

    void createControls();
    void createMenus();
    QAction* addMenuItem(QMenu* menu, const MenuItem& item);
    void connectHandlers();
    void placeControl(QWidget* control, int left, int top, int width, int height);
    QFrame* addRule(const QColor& colour, int top);
    void setOuterHeight(int twips);
    int px(int twips) const;
    void showOpenFailure(const QString& description);
    void followFolderDrive();
    void moveToWorkingDrive();
    void takeWorkingDrive(const std::string& drive);
    void LoadAndDraw();
    void drawLoadedFile(const std::string& path);
    void PlaySelected();
    void listSoundFiles();
    void PlayFrom(const std::string& name, std::int64_t frame);
    std::optional<std::int64_t> heardFrame() const;
    void createPlayControls();
    void createFindLink();
    // Switches an option item: the check mark and its flag change together.
    static bool switchOption(QAction* item, bool& flag);

    Services services_;
    SampleStore store_;
    QWidget* client_ = nullptr;
    std::unique_ptr<ScrollBarRangeBars> rangeBars_;
    std::unique_ptr<DisplayRange> range_;
    BackgroundLoad* loader_ = nullptr;
    bool forwardingRelease_ = false;
    bool seekingDrive_ = false;
    std::unique_ptr<OffThreadWork> driveSeeking_;
    Playhead* playhead_ = nullptr;
    LevelControl* level_ = nullptr;
    std::string soundName_;  // the file of the latest play request
    // The Find result selected after the file list's last selection or change of folder;
    // empty when the file list's selection is the one that counts.
    std::string foundFile_;
    WindowDropTarget* dropTarget_ = nullptr;
    FindLink* findLink_ = nullptr;
};

}  // namespace tonelark
