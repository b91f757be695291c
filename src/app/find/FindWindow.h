#pragma once

#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/find/ElidedLabel.h"
#include "library/FindQueries.h"
#include "library/IndexFile.h"
#include "library/ScanProgress.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

namespace tonelark {

class FoundSoundsModel;
class LibraryScanner;
class OffThreadWork;
class StarredFiles;

// "Find Sounds": finds sounds across the library's folders as the user types, and the
// favourites. A result behaves like an entry of the file list: the main window draws and
// plays it. The index is opened, and the library scanned, when the window first opens; the
// index is opened off the window's thread (another Tonelark writing to it holds the opening
// up), and what was typed meanwhile is asked once it is there.
class FindWindow : public QWidget {
    Q_OBJECT
  public:
    // What the main window does for the results.
    struct Host {
        // As a click on the file in the file list: draws it (and with AutoPlay, plays it).
        std::function<void(const std::string& path)> select;
        std::function<void(const std::string& path)> play;
        std::function<void()> stop;
        std::function<bool()> playing;
        // Opens the file's folder in the main window's lists and selects it there.
        std::function<void(const std::string& path)> showInFolder;
        // The folder the main window shows: the library's first when it has none.
        std::function<std::string()> shownFolder;
        // The extensions the file list shows: the index holds the same files.
        std::function<std::vector<std::string>()> soundExtensions;
        // A file was starred or unstarred here.
        std::function<void()> starsChanged;
    };
    // Where the index lives (its folder); tests keep theirs apart.
    struct Places {
        std::string indexFolder;
    };

    FindWindow(Host host, StarredFiles& starred, Places places, QWidget* parent);
    ~FindWindow() override;

    // Shows the window (or raises it) with the last query selected, and scans the library.
    void open();

    QLineEdit* queryField() const { return query_; }
    QCheckBox* favouritesOnly() const { return favouritesOnly_; }
    QListView* results() const { return results_; }
    QLabel* statusLine() const { return status_; }
    QPushButton* libraryFoldersButton() const { return libraryFolders_; }
    FoundSoundsModel* model() const { return model_; }
    // The library's folders as the user left them.
    std::vector<std::string> libraryFolders() const { return folders_; }
    void setLibraryFolders(std::vector<std::string> folders);
    // True while a scan of the library runs.
    bool scanning() const;
    // True once the index is open and answers can come.
    bool indexOpen() const { return index_ != nullptr; }

    // The actions of the keys, for the menu-less window.
    void playCurrent();
    void starCurrent();
    void showCurrentInFolder();
    void editLibraryFolders();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void createControls();
    void keepPlace();
    void openIndex();
    void takeIndex(IndexFile index);
    void useIndex();
    void forget(const std::string& folder);
    void takeFavourites();
    void startScanner();
    void rescan();
    void rescanQuietly();
    void startScans();
    void watchScan();
    void ask();
    void takeAnswer(FindQueries::Answer& answer);
    void selectCurrent();
    void selectCurrentAgain();
    void takeSelection(const std::string& path, bool exists);
    void stopOrClose();
    void showStatus();
    // A part of the status line, and where the path in it is (none: from < 0).
    struct StatusPart {
        QString text;
        qsizetype pathFrom = -1;
        qsizetype pathLength = 0;
    };
    StatusPart scanText(const ScanProgress& progress) const;
    bool scanToldOf(const ScanProgress& progress) const;
    void notice(const QString& text);
    void passingNotice(const QString& text);
    void clearNotice();
    std::string currentPath() const;
    bool handleKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers);

    Host host_;
    StarredFiles& starred_;
    Places places_;
    std::vector<std::string> folders_;

    QLineEdit* query_ = nullptr;
    QCheckBox* favouritesOnly_ = nullptr;
    QListView* results_ = nullptr;
    ElidedLabel* status_ = nullptr;
    QPushButton* libraryFolders_ = nullptr;
    FoundSoundsModel* model_ = nullptr;
    QTimer* watch_ = nullptr;
    QTimer* noticeEnd_ = nullptr;

    std::unique_ptr<IndexFile> index_;
    std::unique_ptr<LibraryScanner> scanner_;
    std::string scannerFilter_;
    std::unique_ptr<FindQueries> queries_;
    std::unique_ptr<OffThreadWork> checks_;
    std::unique_ptr<OffThreadWork> opening_;
    std::unique_ptr<OffThreadWork> forgetting_;
    bool openingIndex_ = false;
    std::chrono::steady_clock::time_point openingSince_;
    // Library folders taken away before the index was open: forgotten once it is.
    std::vector<std::string> forgetLater_;
    std::uint64_t asked_ = 0;
    std::uint64_t checked_ = 0;
    bool placed_ = false;
    // The answer's count and what the index held, for the status line.
    std::size_t total_ = 0;
    std::size_t shown_ = 0;
    std::int64_t indexed_ = 0;
    // What the scan had done when the results were last asked for: more since, ask again.
    std::int64_t askedAtChanges_ = -1;
    // Answers in a row that the index could not give.
    int unanswered_ = 0;
    bool favouritesNoticeGiven_ = false;
    int ticks_ = 0;
    // For a re-scan of the window's own, started while no scan ran: what the scans had
    // changed (headers read, files removed) when it started. It stays out of the status
    // line until it changes more: an unchanged library is quiet. None for a scan the user
    // caused (opening the window, a library folder added), which is always told.
    std::optional<std::int64_t> quietRescanFrom_;
    QString notice_;
    std::string selected_;  // the result last handed to the main window
    // The last press in the results was on the current result.
    bool pressedOnCurrent_ = false;
};

}  // namespace tonelark
