#include "app/find/FindWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/OffThreadWork.h"
#include "app/find/ElidedLabel.h"
#include "app/find/FoundSoundDelegate.h"
#include "app/find/FoundSoundsModel.h"
#include "app/find/LibraryFoldersDialog.h"
#include "app/find/SoundFilesScanner.h"
#include "app/find/StarredFiles.h"
#include "app/settings/LibraryFoldersSetting.h"
#include "app/settings/SettingsSection.h"
#include "app/transfer/FileCopyKey.h"
#include "app/transfer/FileDragSource.h"
#include "app/window/FileFactsTips.h"
#include "browse/DisplayName.h"
#include "browse/ListedFileRule.h"
#include "library/LibraryPaths.h"
#include "library/LibraryScanner.h"

namespace tonelark {
namespace {

constexpr std::size_t kShownResults = 1000;
constexpr auto kGeometryKey = "Find Window";
// How often the open window looks at the scan, and every how many looks it scans again.
constexpr int kWatchMilliseconds = 500;
constexpr int kLooksPerRescan = 10;
// A read that lasts this long is a share that does not answer: say what it waits for.
constexpr auto kWaiting = std::chrono::seconds(2);
// Questions the index could not answer in a row before the status line says so: one alone
// is a passing lock.
constexpr int kUnansweredToTell = 3;
// How long a notice of a passing event (a result found gone) stays: long enough to read.
constexpr int kPassingNoticeMilliseconds = 6000;
// What a scan has changed in the index.
std::int64_t changesOf(const ScanProgress& progress) {
    return progress.headersRead + progress.removed;
}

}  // namespace

FindWindow::FindWindow(Host host, StarredFiles& starred, Places places, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(std::move(host)),
      starred_(starred),
      places_(std::move(places)),
      folders_(LibraryFoldersSetting::read()),
      checks_(std::make_unique<OffThreadWork>(this)),
      opening_(std::make_unique<OffThreadWork>(this)),
      forgetting_(std::make_unique<OffThreadWork>(this)) {
    setWindowTitle(tr("Find Sounds"));
    createControls();
    connect(&starred_, &StarredFiles::changed, this, &FindWindow::takeFavourites);
    watch_ = new QTimer(this);
    watch_->setInterval(kWatchMilliseconds);
    connect(watch_, &QTimer::timeout, this, &FindWindow::watchScan);
    noticeEnd_ = new QTimer(this);
    noticeEnd_->setSingleShot(true);
    noticeEnd_->setInterval(kPassingNoticeMilliseconds);
    connect(noticeEnd_, &QTimer::timeout, this, &FindWindow::clearNotice);
}

// The program may end with the window open: its place is kept then too.
FindWindow::~FindWindow() {
    if (isVisible()) keepPlace();
}

void FindWindow::keepPlace() {
    SettingsSection settings;
    settings.write(kGeometryKey, saveGeometry());
}

void FindWindow::createControls() {
    query_ = new QLineEdit(this);
    query_->setAccessibleName(tr("Find"));
    query_->setClearButtonEnabled(true);
    favouritesOnly_ = new QCheckBox(tr("Fa&vourites only"), this);
    model_ = new FoundSoundsModel(this);
    results_ = new QListView(this);
    results_->setModel(model_);
    results_->setAccessibleName(tr("Sounds found"));
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setUniformItemSizes(true);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setItemDelegate(new FoundSoundDelegate(
        [this](const QModelIndex& index) {
            return starred_.starred(
                index.data(FoundSoundsModel::PathRole).toByteArray().toStdString());
        },
        results_));
    const EntryPathAt pathAt = [](const QModelIndex& index) {
        return index.data(FoundSoundsModel::PathRole).toByteArray();
    };
    new FileDragSource(results_, pathAt);
    new FileCopyKey(results_, pathAt);
    new FileFactsTips(results_, pathAt);
    status_ = new ElidedLabel(this);
    status_->setTextFormat(Qt::PlainText);
    libraryFolders_ = new QPushButton(tr("Library Folders..."), this);
    libraryFolders_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(query_, 1);
    top->addWidget(favouritesOnly_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(libraryFolders_);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(results_, 1);
    whole->addLayout(bottom);
    setTabOrder(query_, favouritesOnly_);
    setTabOrder(favouritesOnly_, results_);
    setTabOrder(results_, libraryFolders_);

    // A new question makes the notices about the last one old.
    connect(query_, &QLineEdit::textChanged, this, [this] {
        clearNotice();
        ask();
    });
    connect(favouritesOnly_, &QCheckBox::toggled, this, [this] {
        clearNotice();
        ask();
    });
    connect(results_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FindWindow::selectCurrent);
    connect(results_, &QListView::clicked, this, [this](const QModelIndex& index) {
        const bool again = pressedOnCurrent_ && index == results_->currentIndex();
        pressedOnCurrent_ = false;
        if (again) selectCurrentAgain();
    });
    connect(results_, &QListView::doubleClicked, this, &FindWindow::playCurrent);
    connect(libraryFolders_, &QPushButton::clicked, this, &FindWindow::editLibraryFolders);
    query_->installEventFilter(this);
    results_->installEventFilter(this);
    results_->viewport()->installEventFilter(this);
}

void FindWindow::open() {
    if (!placed_) {
        placed_ = true;
        resize(560, 420);
        SettingsSection settings;
        restoreGeometry(settings.value(kGeometryKey).toByteArray());
    }
    // Nothing is scanned that the user did not add: with no folder yet, the one on show.
    if (folders_.empty()) {
        const std::string shown = host_.shownFolder ? host_.shownFolder() : std::string();
        if (!shown.empty()) {
            folders_ = {shown};
            LibraryFoldersSetting::write(folders_);
        }
    }
    if (!index_ && !openingIndex_) openIndex();
    // Another Tonelark may have starred files since.
    starred_.refresh();
    show();
    raise();
    activateWindow();
    query_->setFocus(Qt::OtherFocusReason);
    query_->selectAll();
    rescan();
    watch_->start();
    ask();
}

void FindWindow::hideEvent(QHideEvent* event) {
    watch_->stop();
    keepPlace();
    QWidget::hideEvent(event);
}

// Off the window's thread: opening waits as long as another Tonelark writes to the index.
void FindWindow::openIndex() {
    openingIndex_ = true;
    openingSince_ = std::chrono::steady_clock::now();
    const bool started = opening_->start<IndexFile>(
        [folder = places_.indexFolder] { return IndexFile::open(folder); },
        [this](IndexFile& index) { takeIndex(std::move(index)); });
    // No thread to open it on: Find works from memory rather than not at all.
    if (!started) takeIndex(IndexFile::inMemory());
}

void FindWindow::takeIndex(IndexFile index) {
    openingIndex_ = false;
    index_ = std::make_unique<IndexFile>(std::move(index));
    if (index_->state() == IndexFile::State::rebuilt)
        notice(tr("The index was damaged: it was put aside and is being built again"));
    if (index_->isInMemory())
        notice(tr("The index cannot be saved: Find works from memory for this session"));
    useIndex();
    std::vector<std::string> forgotten;
    forgotten.swap(forgetLater_);
    for (const std::string& folder : forgotten) {
        if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) forget(folder);
    }
    rescan();
    ask();
}

// The thread that answers from the index, and the scanner that fills it.
void FindWindow::useIndex() {
    QPointer<FindWindow> self(this);
    queries_ = std::make_unique<FindQueries>(*index_, [self](FindQueries::Answer& answer) {
        // On the queries' thread: the answer goes to the window's.
        QMetaObject::invokeMethod(
            self.data(),
            [self, answer = std::move(answer)]() mutable {
                if (self) self->takeAnswer(answer);
            },
            Qt::QueuedConnection);
    });
    startScanner();
}

// Starred or unstarred here, in the main window or by another Tonelark: the stars and the
// favourites listed follow.
void FindWindow::takeFavourites() {
    results_->viewport()->update();
    if (starred_.inMemory() && !favouritesNoticeGiven_) {
        favouritesNoticeGiven_ = true;
        notice(tr("Favourites cannot be saved: they last for this session only"));
    }
    if (favouritesOnly_->isChecked()) ask();
}

// A scanner for the files the file list shows now.
void FindWindow::startScanner() {
    const std::vector<std::string> extensions =
        host_.soundExtensions ? host_.soundExtensions() : ListedFileRule().extensions();
    scannerFilter_ = soundFilesFilterName(extensions);
    scanner_ = makeSoundFilesScanner(*index_, extensions);
}

void FindWindow::setLibraryFolders(std::vector<std::string> folders) {
    const std::vector<std::string> was = folders_;
    folders_ = std::move(folders);
    LibraryFoldersSetting::write(folders_);
    for (const std::string& folder : was) {
        if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) continue;
        if (index_)
            forget(folder);
        else
            forgetLater_.push_back(folder);
    }
    rescan();
    ask();
}

// What the index holds of a folder taken away goes, off the window's thread.
void FindWindow::forget(const std::string& folder) {
    forgetting_->start<int>(
        [index = *index_, folder] { return LibraryScanner::forget(index, folder); },
        [this](int&) { ask(); });
}

bool FindWindow::scanning() const {
    return scanner_ && scanner_->scanning();
}

// A scan the user caused: the status line tells it.
void FindWindow::rescan() {
    quietRescanFrom_.reset();
    startScans();
    showStatus();
}

// The window's own look for changes: told only once it finds one. One that is still
// running when the next is due keeps the telling it had.
void FindWindow::rescanQuietly() {
    if (!scanner_) return;
    const bool idle = !scanner_->scanning();
    startScans();
    // Taken once the scans are started, which counts the folders scanned again from zero.
    if (idle && scanner_) quietRescanFrom_ = changesOf(scanner_->progress());
}

void FindWindow::startScans() {
    if (!scanner_) return;
    // The file list's choice of files changed: the index follows it.
    if (host_.soundExtensions && soundFilesFilterName(host_.soundExtensions()) != scannerFilter_)
        startScanner();
    scanner_->scan(folders_);
}

// While the window is open: the status line follows the scan, results follow what it
// found, and now and then the library is scanned again (cheaply: what has not changed is
// not read again).
void FindWindow::watchScan() {
    if (!scanner_) {
        showStatus();  // the index is still being opened
        return;
    }
    const ScanProgress progress = scanner_->progress();
    if (progress.writeFailure != 0 && !index_->isInMemory()) {
        // The disk is full or gone read-only: the rest of the session works from memory.
        scanner_.reset();
        index_ = std::make_unique<IndexFile>(IndexFile::inMemory());
        queries_.reset();
        useIndex();
        notice(tr("The index cannot be saved: Find works from memory for this session"));
        rescan();
        return;
    }
    if (changesOf(progress) != askedAtChanges_) ask();
    if (++ticks_ % kLooksPerRescan == 0) rescanQuietly();
    showStatus();
}

void FindWindow::ask() {
    if (!queries_) return;
    FindQueries::Question question;
    question.query = query_->text().toStdString();
    question.favouritesOnly = favouritesOnly_->isChecked();
    if (question.favouritesOnly) question.favourites = starred_.all();
    question.limit = kShownResults;
    question.serial = ++asked_;
    if (scanner_) askedAtChanges_ = changesOf(scanner_->progress());
    queries_->ask(std::move(question));
}

void FindWindow::takeAnswer(FindQueries::Answer& answer) {
    if (answer.serial != asked_) return;  // a newer question is on its way
    if (!answer.sounds.answered) {
        // The index could not be read just now: the next look asks again.
        askedAtChanges_ = -1;
        ++unanswered_;
        showStatus();
        return;
    }
    unanswered_ = 0;
    const std::string current = currentPath();
    // On a result the first answer left incomplete: it is handed over once it is complete.
    const bool onIncomplete = results_->currentIndex().isValid() && current.empty();
    total_ = answer.sounds.total;
    shown_ = answer.sounds.shown.size();
    indexed_ = answer.indexed;
    model_->show(std::move(answer.sounds.shown));
    // The result the user was on stays selected, without being handed over again.
    const int row = current.empty() ? -1 : model_->rowOf(current);
    if (row >= 0) {
        const QSignalBlocker quiet(results_->selectionModel());
        results_->setCurrentIndex(model_->index(row));
    }
    if (onIncomplete) selectCurrent();
    showStatus();
}

std::string FindWindow::currentPath() const {
    const FoundSound* sound = model_->soundAt(results_->currentIndex().row());
    return sound != nullptr ? sound->path : std::string();
}

// A result selected goes to the main window as a click in the file list would, once it is
// known to be there still (looked at off the window's thread: it may be on a hung share).
void FindWindow::selectCurrent() {
    const std::string path = currentPath();
    if (path.empty() || path == selected_) return;
    const std::uint64_t serial = ++checked_;
    checks_->start<bool>([path] { return !isGone(path); },
                         [this, path, serial](bool& exists) {
                             if (serial == checked_) takeSelection(path, exists);
                         });
}

void FindWindow::takeSelection(const std::string& path, bool exists) {
    if (path != currentPath()) return;
    if (!exists) {
        // One line, not a message box: the next re-scan takes it from the index anyway.
        const int row = model_->rowOf(path);
        const FoundSound* sound = model_->soundAt(row);
        passingNotice(tr("%1 is no longer there").arg(displayName(sound ? sound->name : path)));
        if (sound != nullptr && !starred_.starred(path)) {
            model_->removeRow(row);
            // The count is the list's until the next answer.
            if (total_ > 0) --total_;
            if (shown_ > 0) --shown_;
            showStatus();
        }
        return;
    }
    selected_ = path;
    if (host_.select) host_.select(path);
}

// The result already selected, chosen again: the main window may show another file since,
// and AutoPlay plays it again, as a new choice would.
void FindWindow::selectCurrentAgain() {
    selected_.clear();
    selectCurrent();
}

void FindWindow::playCurrent() {
    const std::string path = currentPath();
    if (!path.empty() && host_.play) host_.play(path);
}

void FindWindow::starCurrent() {
    const std::string path = currentPath();
    if (path.empty()) return;
    starred_.toggle(path);
    results_->viewport()->update();
    if (host_.starsChanged) host_.starsChanged();
    if (favouritesOnly_->isChecked()) ask();
}

void FindWindow::showCurrentInFolder() {
    const std::string path = currentPath();
    if (!path.empty() && host_.showInFolder) host_.showInFolder(path);
}

void FindWindow::editLibraryFolders() {
    LibraryFoldersDialog dialog(folders_, this);
    dialog.exec();
    if (dialog.folders() != folders_) setLibraryFolders(dialog.folders());
}

// Escape stops the sound; when nothing plays, it closes the window.
void FindWindow::stopOrClose() {
    if (host_.playing && host_.playing()) {
        if (host_.stop) host_.stop();
        return;
    }
    close();
}

bool FindWindow::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the view moves its selection: a press on the current result does not
    // change it, so nothing else hands it over again.
    if (watched == results_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex at = results_->indexAt(press->position().toPoint());
        // Selected or not: the view may hold a current row it has not selected (as on
        // gaining focus), and a press then selects it without a change of current result.
        pressedOnCurrent_ =
            press->button() == Qt::LeftButton && at.isValid() && at == results_->currentIndex();
    }
    if ((watched == query_ || watched == results_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(watched, key->key(), key->modifiers())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The keys of the file list, in the results; and from the query field, the ones that do
// not type.
bool FindWindow::handleKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers & Qt::ControlModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        stopOrClose();
        return true;
    }
    if (enter && control) {
        showCurrentInFolder();
        return true;
    }
    if (watched == query_) {
        if ((key == Qt::Key_Down || enter) && model_->rowCount() > 0) {
            results_->setFocus(Qt::OtherFocusReason);
            if (!results_->currentIndex().isValid()) results_->setCurrentIndex(model_->index(0));
            if (enter) playCurrent();
            return true;
        }
        return false;
    }
    if (enter) {
        playCurrent();
        return true;
    }
    if (key == Qt::Key_Space && !control) {
        if (host_.playing && host_.playing()) {
            if (host_.stop) host_.stop();
        } else {
            playCurrent();
        }
        return true;
    }
    if (key == Qt::Key_D && control) {
        starCurrent();
        return true;
    }
    return false;
}

void FindWindow::notice(const QString& text) {
    noticeEnd_->stop();
    notice_ = text;
    showStatus();
}

void FindWindow::passingNotice(const QString& text) {
    notice(text);
    noticeEnd_->start();
}

void FindWindow::clearNotice() {
    noticeEnd_->stop();
    if (notice_.isEmpty()) return;
    notice_.clear();
    showStatus();
}

namespace {

// `text` with `path` for its one place marker left, and where the path went.
std::pair<QString, qsizetype> withPath(const QString& text, const QString& path) {
    // A character no translation holds, put where the path goes: the path itself may hold
    // anything, a place marker too.
    const QString marker(QChar(0xFFFC));
    QString marked = text.arg(marker);
    const qsizetype at = marked.indexOf(marker);
    if (at < 0) return {marked, -1};
    marked.replace(at, marker.size(), path);
    return {marked, at};
}

}  // namespace

// Whether the status line tells of the scan: once it reads something, and for a scan the
// window started itself only once it changes the index too, or when a read waits (a share
// that does not answer is worth knowing of, whatever it finds).
bool FindWindow::scanToldOf(const ScanProgress& progress) const {
    if (!progress.scanning || progress.current.empty()) return false;
    if (progress.currentFor >= kWaiting) return true;
    return !quietRescanFrom_ || changesOf(progress) > *quietRescanFrom_;
}

FindWindow::StatusPart FindWindow::scanText(const ScanProgress& progress) const {
    if (!scanToldOf(progress)) return {};
    const QString current = displayName(progress.current);
    const bool waiting = progress.currentFor >= kWaiting;
    const auto [text, at] =
        waiting ? withPath(tr("waiting for %1"), current)
                : withPath(tr("scanning: %L1 files found, reading %2").arg(progress.filesFound),
                           current);
    return {text, at, at < 0 ? 0 : current.size()};
}

void FindWindow::showStatus() {
    const QString separator = QStringLiteral(" \u00b7 ");
    QStringList parts;
    if (!notice_.isEmpty()) parts << notice_;
    if (!index_) {
        // Nothing to count yet: the index is still being opened.
        if (std::chrono::steady_clock::now() - openingSince_ >= kWaiting)
            parts << tr("waiting for the index");
        status_->setText(parts.join(separator));
        return;
    }
    if (unanswered_ >= kUnansweredToTell) parts << tr("The index does not answer: trying again");
    const bool listing = !query_->text().trimmed().isEmpty() || favouritesOnly_->isChecked();
    if (!listing)
        parts << tr("%L1 sounds in the library").arg(indexed_);
    else if (total_ == 1)
        parts << tr("1 sound");
    else if (total_ > shown_)
        parts << tr("%L1 sounds, the first %L2 shown").arg(total_).arg(shown_);
    else
        parts << tr("%L1 sounds").arg(total_);
    const StatusPart scan = scanner_ ? scanText(scanner_->progress()) : StatusPart();
    if (scan.text.isEmpty()) {
        status_->setText(parts.join(separator));
        return;
    }
    // The path being read is what gives way to a narrow window; the counts stay whole.
    const QString before = parts.join(separator) + separator;
    if (scan.pathFrom < 0) {
        status_->setText(before + scan.text);
        return;
    }
    status_->setText(before + scan.text, before.size() + scan.pathFrom, scan.pathLength);
}

}  // namespace tonelark
