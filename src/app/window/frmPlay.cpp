#include "app/window/frmPlay.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>

#include <algorithm>

#include "app/background/BackgroundLoad.h"
#include "app/background/OffThreadWork.h"
#include "app/dialogs/BrowseDialog.h"
#include "app/dialogs/frmAbout.h"
#include "app/find/FindWindow.h"
#include "app/settings/AllSoundFilesSetting.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/start/StartFolder.h"
#include "app/transfer/ClipboardKeys.h"
#include "app/transfer/FileDragSource.h"
#include "app/transfer/WindowDropTarget.h"
#include "app/wayland/CompositorSizeAnswer.h"
#include "app/wayland/OwnTitleBar.h"
#include "app/window/AccessibleNames.h"
#include "app/window/ButtonInk.h"
#include "app/window/FileFactsTips.h"
#include "app/window/FindLink.h"
#include "app/window/LevelControl.h"
#include "app/window/Pictures.h"
#include "app/window/PlayKeys.h"
#include "app/window/Playhead.h"
#include "app/window/SeekKeys.h"
#include "app/window/SetWindowPos.h"
#include "app/window/StayOnTopOffer.h"
#include "browse/AddBackslash.h"
#include "browse/DirListBox.h"
#include "browse/DriveListBox.h"
#include "browse/FileListBox.h"
#include "browse/FolderPath.h"
#include "browse/FolderReader.h"
#include "browse/SystemVolumeSource.h"
#include "display/DisplayRange.h"
#include "display/DrawWaves.h"
#include "display/PictureBox.h"
#include "display/ScrollBarRangeBars.h"
#include "display/StripFrames.h"
#include "display/TwipGeometry.h"
#include "library/LibraryPaths.h"
#include "platform/Twips.h"
#include "playback/PlaySound.h"
#include "sound/SoundFileChoice.h"
#include "sound/SoundFileNames.h"

namespace tonelark {

namespace {

constexpr int kClientWidth = 4695;
// Frame, caption and menu bar take this much of the outer height.
constexpr int kFrameAndMenuHeight = 690;
constexpr int kOuterWidth = 4785;

std::uint32_t playFlags(bool loop) {
    return loop ? (SND_ASYNC | SND_NODEFAULT | SND_LOOP) : (SND_ASYNC | SND_NODEFAULT);
}

}  // namespace

frmPlay::frmPlay(Services services)
    : services_(std::move(services)), driveSeeking_(std::make_unique<OffThreadWork>(this)) {
    if (!services_.volumes) services_.volumes = std::make_shared<SystemVolumeSource>();
    if (!services_.folders) services_.folders = std::make_shared<FolderReader>();
    if (services_.programFolder.empty())
        services_.programFolder =
            QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    if (services_.homeFolder.empty()) services_.homeFolder = qgetenv("HOME").toStdString();
    if (services_.musicFolder.empty())
        services_.musicFolder =
            QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::MusicLocation))
                .toStdString();
    if (!services_.endProgram) services_.endProgram = [] { QCoreApplication::exit(0); };
    if (!services_.playSound) services_.playSound = sndPlaySoundA;
    if (!services_.playSoundFrom) services_.playSoundFrom = sndPlaySoundFrom;
    if (!services_.soundPosition) services_.soundPosition = currentSoundPosition;
    if (!services_.setLevel) services_.setLevel = setPlaybackLevel;
    if (services_.indexFolder.empty()) services_.indexFolder = indexFolder();
    if (services_.favouritesFolder.empty()) services_.favouritesFolder = favouritesFolder();

    setWindowTitle(QStringLiteral("Tonelark"));
    setWindowIcon(Pictures::windowIcon());
    // A fixed dialog border: no resizing, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
    loader_ = new BackgroundLoad(
        this, store_,
        [](SampleStore& store, const std::string& path, LoadMessages& messages) {
            LoadSoundFile(store, path, messages);
        },
        [this](const std::string& path) { drawLoadedFile(path); });
    createMenus();
    connectHandlers();
    createPlayControls();
    // Files go out by dragging an entry (or Ctrl+C), come in by dropping (or Ctrl+V); an
    // entry's tooltip tells its facts. Each helper lives as a child of what it watches.
    new FileDragSource(File1);
    new FileFactsTips(File1);
    dropTarget_ = new WindowDropTarget(this);
    new ClipboardKeys(this, File1, dropTarget_);
    createFindLink();
    AccessibleNames::apply(*this, [this] { return heardFrame(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CompositorSizeAnswer::install(this, QGuiApplication::platformName());
    OwnTitleBar::installWhereNeeded(this, QGuiApplication::platformName());
}

frmPlay::~frmPlay() {
    // The controls outlive this object's members while the window is torn down: no
    // handler may run on their way out. (The range bars' connections end with rangeBars_.)
    for (QObject* control : std::initializer_list<QObject*>{Drive1, Dir1, File1, cmdPlay, cmdStop})
        control->disconnect(this);
    // A load still running must not come back to a window half torn down.
    delete loader_;
}

int frmPlay::px(int twips) const {
    return twipsToPixels(twips, twipsPerPixel(logicalDpiX()));
}

void frmPlay::placeControl(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipGeometry(*this, left, top, width, height));
}

void frmPlay::createControls() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->setFixedSize(px(kClientWidth), px(kTallHeight - kFrameAndMenuHeight));

    Drive1 = new DriveListBox(*services_.volumes, client_);
    placeControl(Drive1, 120, 120, 2295, 315);
    Dir1 = new DirListBox(*services_.volumes, client_);
    placeControl(Dir1, 120, 480, 2295, 1890);
    File1 = new FileListBox(client_);
    placeControl(File1, 2520, 60, 2055, 2820);
    // One reader for both lists: the file list takes the listing the folder list just read.
    Dir1->setFolderReader(services_.folders);
    File1->setFolderReader(services_.folders);

    HScroll1 = new QScrollBar(Qt::Horizontal, client_);
    HScroll2 = new QScrollBar(Qt::Horizontal, client_);
    rangeBars_ = std::make_unique<ScrollBarRangeBars>(HScroll1, HScroll2);
    // Out of sight but in the tab order: the arrow keys move a focused bar.
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll2->setFocusPolicy(Qt::StrongFocus);
    placeControl(HScroll1, 5640, 2580, 1335, 255);
    placeControl(HScroll2, 5640, 2940, 1335, 255);

    cmdDummy = new QPushButton(QStringLiteral("Dummy"), client_);
    placeControl(cmdDummy, 4920, 2040, 855, 375);
    // It holds the focus after a click, but is no stop of Tab: nobody could see it there.
    cmdDummy->setFocusPolicy(Qt::ClickFocus);
    // Each picture is decoded once: its size comes from the same copy.
    const QPixmap playPicture = Pictures::playPicture();
    const QPixmap stopPicture = Pictures::stopPicture();
    cmdPlay = new QPushButton(client_);
    new ButtonInk(cmdPlay, playPicture);
    cmdPlay->setAccessibleName(QStringLiteral("Play"));
    cmdPlay->setEnabled(false);
    placeControl(cmdPlay, 120, 2520, 1095, 375);
    cmdStop = new QPushButton(client_);
    new ButtonInk(cmdStop, stopPicture);
    cmdStop->setAccessibleName(QStringLiteral("Stop"));
    placeControl(cmdStop, 1320, 2520, 1095, 375);
    for (QPushButton* button : {cmdDummy, cmdPlay, cmdStop}) button->setAutoDefault(false);

    Label1 = new QLabel(tr("start pos"), client_);
    placeControl(Label1, 4920, 2580, 615, 255);
    Label2 = new QLabel(tr("end pos"), client_);
    placeControl(Label2, 4920, 2940, 615, 255);

    waveForm = new PictureBox(client_);
    placeControl(waveForm, 120, 3000, 4455, 1035);
    waveForm->setFocusPolicy(Qt::TabFocus);

    // The etched rule under the menu bar: grey with white one pixel below.
    Line1 = addRule(QColor(128, 128, 128), 0);
    Line2 = addRule(QColor(255, 255, 255), px(15));

    QWidget* order[] = {Drive1,   Dir1,    File1,   HScroll1, HScroll2,
                        cmdDummy, cmdPlay, cmdStop, waveForm};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    range_ = std::make_unique<DisplayRange>(store_, *rangeBars_, [this] { DrawWaves(); });
}

// A one-pixel rule filled from its palette. (A style sheet would draw the same pixels, but
// the first one puts a style-sheet style over the application's and costs the start.)
QFrame* frmPlay::addRule(const QColor& colour, int top) {
    auto* rule = new QFrame(client_);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, colour);
    rule->setPalette(palette);
    rule->setAutoFillBackground(true);
    rule->setGeometry(0, top, px(kOuterWidth), 1);
    return rule;
}

void frmPlay::createMenus() {
    using Check = CheckMark;
    QMenu* zzMnuFile = menuBar()->addMenu(tr("&File"));
    mnuFileFind = addMenuItem(zzMnuFile, {.caption = tr("Find &Sounds..."),
                                          .shortcut = QKeySequence(Qt::CTRL | Qt::Key_K),
                                          .handler = &frmPlay::mnuFileFind_Click});
    // F3 as well: the key that finds in most programs that have no Find field of their own.
    mnuFileFind->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::Key_F3)});
    zzMnuFile->addSeparator();
    mnuFileClose = addMenuItem(zzMnuFile, {.caption = tr("E&xit"),
                                           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_X),
                                           .handler = &frmPlay::mnuFileClose_Click});

    QMenu* zzMnuOptions = menuBar()->addMenu(tr("&Options"));
    mnuOptionsDefaultFolder =
        addMenuItem(zzMnuOptions, {.caption = tr("Default &Folder..."),
                                   .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F),
                                   .handler = &frmPlay::mnuOptionsDefaultFolder_Click});
    mnuOptionsAlwaysOnTop =
        addMenuItem(zzMnuOptions, {.caption = tr("Always on &Top"),
                                   .shortcut = QKeySequence(Qt::CTRL | Qt::Key_T),
                                   .check = Check::off,
                                   .handler = &frmPlay::mnuOptionsAlwaysOnTop_Click});
    offerStayOnTop(mnuOptionsAlwaysOnTop, zzMnuOptions, QGuiApplication::platformName());
    mnuOptionsShowGraph =
        addMenuItem(zzMnuOptions, {.caption = tr("Show &Graph"),
                                   .shortcut = QKeySequence(Qt::CTRL | Qt::Key_G),
                                   .check = Check::on,
                                   .handler = &frmPlay::mnuOptionsShowGraph_Click});
    zzMnuOptions->addSeparator();
    mnuOptionsAutoPlay = addMenuItem(zzMnuOptions, {.caption = tr("&AutoPlay"),
                                                    .shortcut = QKeySequence(Qt::CTRL | Qt::Key_A),
                                                    .check = Check::off,
                                                    .handler = &frmPlay::mnuOptionsAutoPlay_Click});
    mnuOptionsLoop = addMenuItem(zzMnuOptions, {.caption = tr("&Loop"),
                                                .shortcut = QKeySequence(Qt::CTRL | Qt::Key_L),
                                                .check = Check::off,
                                                .handler = &frmPlay::mnuOptionsLoop_Click});
    zzMnuOptions->addSeparator();
    mnuOptionsAllSoundFiles =
        addMenuItem(zzMnuOptions, {.caption = tr("All &Sound Files"),
                                   .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
                                   .check = Check::off,
                                   .handler = &frmPlay::mnuOptionsAllSoundFiles_Click});

    QMenu* zzMnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelpAbout = addMenuItem(zzMnuHelp, {.caption = tr("&About"),
                                           .shortcut = QKeySequence(Qt::Key_F1),
                                           .handler = &frmPlay::mnuHelpAbout_Click});
}

// Creates the item at the end of `menu` and connects its click to its handler.
QAction* frmPlay::addMenuItem(QMenu* menu, const MenuItem& item) {
    QAction* action = menu->addAction(item.caption);
    action->setShortcut(item.shortcut);
    action->setCheckable(item.check != CheckMark::none);
    action->setChecked(item.check == CheckMark::on);
    addAction(action);  // the shortcut works while the menu is closed
    const auto handler = item.handler;
    if (item.check == CheckMark::none) {
        connect(action, &QAction::triggered, this, handler);
        return action;
    }
    // A checkable item has flipped its mark by the time it reports the trigger; the
    // handlers decide from the mark as it stood before the click, so put it back first.
    connect(action, &QAction::triggered, this, [this, action, handler] {
        action->setChecked(!action->isChecked());
        (this->*handler)();
    });
    return action;
}

// The playhead over the strip, the preview level in the menu bar's corner, and the keys
// that stop and play.
void frmPlay::createPlayControls() {
    playhead_ =
        new Playhead(waveForm, services_.soundPosition, [this]() -> std::optional<Playhead::Range> {
            // Only over the picture of the file that is heard.
            if (!bShowGraph || !waveForm->hasLines() || soundName_ != sLastFile)
                return std::nullopt;
            return Playhead::Range{store_.lStartFrame, store_.lEndFrame,
                                   store_.waveFormat.nSamplesPerSec};
        });
    level_ = new LevelControl(this, services_.setLevel);
    new PlayKeys(this, File1,
                 {.playing = [this] { return services_.soundPosition().playing; },
                  .play =
                      [this] {
                          // As Enter: only with an entry selected.
                          if (!File1->fileName().empty()) File1_DblClick();
                      },
                  .stop = [this] { cmdStop_Click(); }});
    new SeekKeys(File1, {.heardFrame = [this] { return heardFrame(); },
                         .range =
                             [this] {
                                 return std::pair<std::int64_t, std::int64_t>(store_.lStartFrame,
                                                                              store_.lEndFrame);
                             },
                         .playFrom = [this](std::int64_t frame) { PlayFrom(sLastFile, frame); }});
    waveForm->installEventFilter(this);
}

void frmPlay::connectHandlers() {
    connect(Drive1, &DriveListBox::change, this, &frmPlay::Drive1_Change, Qt::DirectConnection);
    connect(Dir1, &DirListBox::change, this, &frmPlay::Dir1_Change, Qt::DirectConnection);
    connect(Dir1, &DirListBox::openFailed, this, &frmPlay::showOpenFailure);
    connect(File1, &FileListBox::pathChange, this, &frmPlay::File1_PathChange,
            Qt::DirectConnection);
    connect(File1, &FileListBox::click, this, &frmPlay::File1_Click, Qt::DirectConnection);
    connect(File1, &FileListBox::dblClick, this, &frmPlay::File1_DblClick, Qt::DirectConnection);
    rangeBars_->connectTo(*range_);
    connect(cmdPlay, &QPushButton::clicked, this, &frmPlay::cmdPlay_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmPlay::cmdStop_Click);
    HScroll1->installEventFilter(this);
    HScroll2->installEventFilter(this);
    cmdPlay->installEventFilter(this);
    cmdStop->installEventFilter(this);
}

void frmPlay::Form_Load() {
    store_.bLoaded = false;
    const int outerWidth = std::max(frameGeometry().width(), px(kOuterWidth));
    Line1->resize(outerWidth, Line1->height());
    Line2->resize(outerWidth, Line2->height());
    bShowGraph = true;
    bLoop = false;
    bAutoPlay = false;
    bDriveChange = true;
    bAllSoundFiles = AllSoundFilesSetting::read();
    mnuOptionsAllSoundFiles->setChecked(bAllSoundFiles);
    listSoundFiles();
    vDefaultPath = QByteArray::fromStdString(DefaultPathSetting::read(services_.programFolder));
    // A saved folder that is gone or cannot be listed opens the nearest folder above it
    // that can; the setting stays. With none saved, a folder likely to hold sounds.
    const std::string start =
        DefaultPathSetting::isSaved()
            ? StartFolder(vDefaultPath.toByteArray().toStdString(), services_.programFolder,
                          services_.homeFolder, *services_.folders)
            : FirstFolder(services_.programFolder, services_.musicFolder, services_.homeFolder,
                          *services_.folders);
    Drive1->setDrive(start);
    Dir1->setPath(start);
}

bool frmPlay::eventFilter(QObject* watched, QEvent* event) {
    const bool pictureButton = watched == cmdPlay || watched == cmdStop;
    if (pictureButton && event->type() == QEvent::MouseButtonRelease && !forwardingRelease_) {
        // The button sees its release first: taking its focus any earlier would cancel
        // the click that the release completes.
        forwardingRelease_ = true;
        QCoreApplication::sendEvent(watched, event);
        forwardingRelease_ = false;
        if (watched == cmdPlay) cmdPlay_MouseUp();
        if (watched == cmdStop) cmdStop_MouseUp();
        return true;
    }
    if (watched == waveForm && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            waveForm_MouseDown(static_cast<int>(press->position().x()));
    }
    const bool rangeBar = watched == HScroll1 || watched == HScroll2;
    if (rangeBar && event->type() == QEvent::KeyPress) {
        // Qt's scroll bars step with Up and Down only; Left and Right step them as well.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            static_cast<QScrollBar*>(watched)->triggerAction(
                key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                    : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Neither picture button keeps the focus after a mouse click.
void frmPlay::cmdPlay_MouseUp() {
    cmdDummy->setFocus(Qt::MouseFocusReason);
}
void frmPlay::cmdStop_MouseUp() {
    cmdDummy->setFocus(Qt::MouseFocusReason);
}

// Find and the favourites: the stars in the file list, Ctrl+D there, and what a result
// asks of this window.
void frmPlay::createFindLink() {
    FindWindow::Host host{.select = [this](const std::string& path) { selectFoundFile(path); },
                          .play = [this](const std::string& path) { playFile(path); },
                          .stop = [this] { cmdStop_Click(); },
                          .playing = [this] { return services_.soundPosition().playing; },
                          .showInFolder = [this](const std::string& path) { showInFolder(path); },
                          .shownFolder = [this] { return Dir1->path(); },
                          .soundExtensions = [this] { return listedExtensions(bAllSoundFiles); },
                          .starsChanged = {}};
    findLink_ = new FindLink(
        this, File1,
        [this] { return File1->fileName().empty() ? std::string() : fullPathOfSelection(); },
        std::move(host), {services_.indexFolder, services_.favouritesFolder});
}

void frmPlay::mnuFileFind_Click() {
    findLink_->openFind();
}

FindWindow* frmPlay::findWindow() const {
    return findLink_->findWindow();
}

StarredFiles& frmPlay::starredFiles() {
    return findLink_->starredFiles();
}

void frmPlay::mnuFileClose_Click() {
    services_.endProgram();
}

// --- Folder browsing -------------------------------------------------------------------

void frmPlay::Drive1_Change() {
    QString failure;
    if (bDriveChange) failure = Dir1->setDrive(Drive1->drive());
    if (failure.isEmpty()) return;

    QMessageBox box(QMessageBox::Critical, tr("Error"), failure,
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    box.setEscapeButton(QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Retry) {
        Drive1->refresh();
        return;
    }
    // Put the drive list back on the drive of the folder still shown; the flag keeps the
    // nested change from moving the folder list.
    bDriveChange = false;
    Drive1->setDrive(Dir1->path());
    bDriveChange = true;
    // No folder shown yet (the start drive failed): no drive to go back to, so go on to
    // one that works rather than leave every list empty.
    if (Dir1->path().empty()) moveToWorkingDrive();
}

// Makes current the first listed drive whose root can be listed; the drive list's change
// then moves the folder list there. The roots are tried off the window's thread: one on a
// share that stopped answering would freeze it. Not again while doing so: a drive that
// passes the test and still fails must not send the recovery round in a circle.
void frmPlay::moveToWorkingDrive() {
    if (seekingDrive_) return;
    std::vector<std::string> drives = Drive1->listedDrives();
    std::erase(drives, Drive1->drive());
    seekingDrive_ = driveSeeking_->start<std::string>(
        [folders = services_.folders, drives] {
            for (const std::string& drive : drives)
                if (folders->canList(DriveRoot(drive))) return drive;
            return std::string();
        },
        [this](std::string& drive) { takeWorkingDrive(drive); });
}

void frmPlay::takeWorkingDrive(const std::string& drive) {
    // A folder opened meanwhile (a drive chosen, a folder dropped) leaves nothing to recover.
    if (!drive.empty() && Dir1->path().empty()) Drive1->setDrive(drive);
    seekingDrive_ = false;
}

void frmPlay::Dir1_Change() {
    // A file still loading belongs to the folder left: its picture must not land on the
    // strip cleared for the new one.
    loader_->drop();
    // The strip is cleared: Play goes back to the file list's selection, as it stands.
    foundFile_.clear();
    File1->setPath(Dir1->path());
    waveForm->Cls();
    followFolderDrive();
}

// A folder opened across a mount point lies on another volume: the drive list follows
// it, with the flag down so that the folder list stays where the user went.
void frmPlay::followFolderDrive() {
    if (DriveOfPath(Dir1->path(), Drive1->listedDrives()) == Drive1->drive()) return;
    const bool carried = bDriveChange;
    bDriveChange = false;
    Drive1->setDrive(Dir1->path());
    bDriveChange = carried;
}

// A folder the user opened cannot be listed: say why; the lists stay where they were.
void frmPlay::showOpenFailure(const QString& description) {
    QMessageBox::warning(this, QStringLiteral("Tonelark"), description);
}

void frmPlay::File1_PathChange() {
    if (File1->listCount() == 0) cmdPlay->setEnabled(false);
}

std::string frmPlay::fullPathOfSelection() const {
    return AddBackslash(Dir1->path()) + File1->fileName();
}

// --- Selection, drawing and playback ---------------------------------------------------

void frmPlay::File1_Click() {
    foundFile_.clear();
    if (bAutoPlay) PlaySelected();
    if (fullPathOfSelection() == sLastFile) return;
    if (bShowGraph) LoadAndDraw();
    cmdPlay->setEnabled(true);
}

// The file list's selection is left as it is, but Play, a click in the strip and the seek
// keys go to the result, as they go to a file clicked in the list, until the list's
// selection or folder changes.
void frmPlay::selectFoundFile(const std::string& path) {
    foundFile_ = path;
    if (bAutoPlay) playFile(path);
    cmdPlay->setEnabled(true);
    if (path == sLastFile) return;
    if (bShowGraph) loader_->start(path);
}

void frmPlay::playFile(const std::string& path) {
    soundName_ = path;
    services_.playSound(soundName_, playFlags(bLoop));
    if (bShowGraph) playhead_->follow();
}

void frmPlay::showInFolder(const std::string& path) {
    dropTarget_->open({WindowDropTarget::Kind::waveFile, QByteArray::fromStdString(path)});
    activateWindow();
    raise();
}

// A change of folder clears the strip, and selecting the file drawn last loads nothing:
// the store still holds it, so it is drawn again as it was.
void frmPlay::drawAgainIfDrawnLast(const std::string& path) {
    if (path != sLastFile || fullPathOfSelection() != path) return;
    if (bShowGraph) DrawWaves();
    cmdPlay->setEnabled(true);
}

// The file is read off the window's thread; the rest follows in drawLoadedFile once the
// loader has handed the store over and shown its message.
void frmPlay::LoadAndDraw() {
    cmdPlay->setEnabled(true);
    loader_->start(fullPathOfSelection());
}

// `path` is the file the load was started for: the selection may have moved on since
// (with the graph hidden, a selection starts no load that would supersede this one).
void frmPlay::drawLoadedFile(const std::string& path) {
    range_->ResetRange();
    DrawWaves();
    sLastFile = path;
}

void frmPlay::DrawWaves() {
    tonelark::DrawWaves(store_, *waveForm);
}

std::string frmPlay::selectedFile() const {
    return foundFile_.empty() ? fullPathOfSelection() : foundFile_;
}

void frmPlay::PlaySelected() {
    playFile(selectedFile());
}

// A click in the strip plays the selected file, as drawn, from the frame under the pointer.
void frmPlay::waveForm_MouseDown(int x) {
    if (!waveForm->hasLines() || selectedFile() != sLastFile) return;
    const StripFrames frames(store_.lStartFrame, store_.lEndFrame, waveForm->width());
    PlayFrom(sLastFile, frames.frameAt(x - waveForm->contentsRect().left()));
}

// The frame of the file drawn in the strip being heard; nothing while another file, or
// nothing, is heard, or the strip is empty or no longer shows the selection.
std::optional<std::int64_t> frmPlay::heardFrame() const {
    if (!waveForm->hasLines() || soundName_ != sLastFile || selectedFile() != sLastFile)
        return std::nullopt;
    const SoundPosition heard = services_.soundPosition();
    if (!heard.playing || heard.frame < 0) return std::nullopt;
    return heard.frame;
}

void frmPlay::PlayFrom(const std::string& name, std::int64_t frame) {
    soundName_ = name;
    services_.playSoundFrom(name, playFlags(bLoop), frame);
    if (bShowGraph) playhead_->follow();
}

void frmPlay::cmdPlay_Click() {
    PlaySelected();
}
// The entry of the file list, even with a result of Find drawn: it is what the user acted on.
void frmPlay::File1_DblClick() {
    playFile(fullPathOfSelection());
}
void frmPlay::cmdStop_Click() {
    services_.playSound(std::string(), SND_ASYNC | SND_NODEFAULT);
    if (bShowGraph) playhead_->follow();
}

// --- Options and Help ------------------------------------------------------------------

bool frmPlay::switchOption(QAction* item, bool& flag) {
    const bool turnOn = !item->isChecked();
    item->setChecked(turnOn);
    flag = turnOn;
    return turnOn;
}

void frmPlay::mnuOptionsAutoPlay_Click() {
    switchOption(mnuOptionsAutoPlay, bAutoPlay);
}
void frmPlay::mnuOptionsLoop_Click() {
    switchOption(mnuOptionsLoop, bLoop);
}

// Saved at once: the option is the user's way of working, not a passing choice.
void frmPlay::mnuOptionsAllSoundFiles_Click() {
    AllSoundFilesSetting::write(switchOption(mnuOptionsAllSoundFiles, bAllSoundFiles));
    listSoundFiles();
}

// The file list lists WAV files, or every sound file while the option is on.
void frmPlay::listSoundFiles() {
    File1->setExtensions(listedExtensions(bAllSoundFiles));
}

void frmPlay::mnuOptionsShowGraph_Click() {
    setOuterHeight(switchOption(mnuOptionsShowGraph, bShowGraph) ? kTallHeight : kShortHeight);
    // With the strip hidden the playhead costs nothing; shown again, it picks up the sound.
    if (bShowGraph)
        playhead_->follow();
    else
        playhead_->forget();
}

// The strip is shown or hidden whole; the top edge and the width stay.
void frmPlay::setOuterHeight(int twips) {
    client_->setFixedHeight(px(twips - kFrameAndMenuHeight));
}

void frmPlay::mnuOptionsAlwaysOnTop_Click() {
    const bool checked = mnuOptionsAlwaysOnTop->isChecked();
    // The window keeps its own place and size: the call changes only the stacking.
    const QRect outer = frameGeometry();
    SetWindowPos(this, checked ? InsertAfter::NotTopmost : InsertAfter::Topmost, outer.x(),
                 outer.y(), outer.width(), outer.height(), 0);
    mnuOptionsAlwaysOnTop->setChecked(!checked);
}

void frmPlay::mnuOptionsDefaultFolder_Click() {
    // The drives the lists offer, and the user's home, where most sound folders live.
    std::vector<std::string> volumes = services_.volumes->mountFolders();
    if (!services_.homeFolder.empty() &&
        std::find(volumes.begin(), volumes.end(), services_.homeFolder) == volumes.end())
        volumes.push_back(services_.homeFolder);
    BrowseDialog BrowseDialog1(volumes, this);
    BrowseDialog1.setPrompt1(tr(
        "Please select the default folder, which will be opened every time you start Tonelark."));
    BrowseDialog1.setRootfolder(tr("My Computer"));
    BrowseDialog1.Browse();
    const std::string chosen = BrowseDialog1.selectedFolder();
    if (chosen.empty()) return;
    // Written as chosen; the lists stay where they are until the next start.
    DefaultPathSetting::write(chosen);
}

void frmPlay::mnuHelpAbout_Click() {
    frmAbout::showModal();
}

}  // namespace tonelark
