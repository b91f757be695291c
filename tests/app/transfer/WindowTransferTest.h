/*
 * Provides the fixture for the window's drag, drop and clipboard tests. SetUp writes two volume
 * folders of WAV and other files under a temporary folder and saves A's music folder as the
 * default path, and start() then builds a frmPlay on them. start() swaps the window's sound
 * playing and drag running for recorders: plays lists every file sent to play, drags every drag
 * begun, and events the list, folder and drive signals in order. The mouse helpers send raw events
 * to the file list's viewport. forgetEvents clears events and plays between steps but keeps drags,
 * so drag counts add up across a test.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../WindowTestFiles.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/transfer/FileDragSource.h"
#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "browse/DriveListBox.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "support/TempFolder.h"
#include "support/WavFixture.h"

namespace tonelark {

// Runs the event loop until `done` holds; false if it never does.
template <typename Condition>
bool eventually(Condition done) {
    // At most 1000 waits of 10 ms, about ten seconds, before giving up; the final check decides
    // the result.
    for (int i = 0; i < 1000 && !done(); ++i) QTest::qWait(10);
    return done();
}

// What one drag offered: the uri-list bytes, the text, and the drop actions handed to the drag
// runner.
struct RecordedDrag {
    QByteArray uriList;
    QString text;
    Qt::DropActions supported;
    Qt::DropAction proposed;
};

// Two volumes: A with a folder of WAV files (one named with a space and non-ASCII
// letters, one with a Latin-1 byte that is not UTF-8), B with another; the window starts
// on A's folder with AutoPlay on, so every selection shows up as a play request.
class WindowTransferTest : public ::testing::Test {
  protected:
    // "caf\xE9.wav": the Latin-1 bytes of an old archive's name, not valid UTF-8.
    static constexpr const char* kLatin1Name = "caf\xE9.wav";

    void SetUp() override {
        const QString root = QFile::decodeName(QByteArray::fromStdString(tmp_.string()));
        volA = root + "/volA";
        volB = root + "/volB";
        music = volA + "/music";
        other = volB + "/other";
        for (const QString& dir : {music, other}) QDir().mkpath(dir);
        std::vector<std::vector<std::int32_t>> frames;
        // Builds 200 stereo frames. The first channel steps through -10000..9000 by 1000 and the
        // second through 0..-18000 by 2000, so each file draws a nonzero waveform.
        for (int i = 0; i < 200; ++i) frames.push_back({(i % 20) * 1000 - 10000, -(i % 10) * 2000});
        for (const char* name : {"a.wav", "b.wav", "t\u00f6n \u00e9.wav"})
            writeFile(music + "/" + QString::fromUtf8(name), WavFixture::pcm(2, 16, frames));
        // Written through bytesOf and a byte path, because a lone \xE9 is not valid UTF-8 and
        // could not be kept in a QString name.
        WavFixture::writeFile(bytesOf(music) + "/" + kLatin1Name, WavFixture::pcm(2, 16, frames));
        // Ten ASCII bytes under a .wav name, so the list shows the file although it holds no wave
        // data.
        writeFile(music + "/bad.wav", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
        writeFile(other + "/c.wav", WavFixture::pcm(2, 16, frames));
        writeFile(other + "/notes.txt", Bytes{'h', 'i'});
        volumes = std::make_shared<FixedVolumeSource>(
            std::vector<std::string>{volA.toStdString(), volB.toStdString()});
        // Clears stored settings so every test starts from the single default path written next.
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
        DefaultPathSetting::write(music.toStdString());
    }

    // The folder goes with every name in it, whatever its bytes.
    void TearDown() override {
        // remove() reports failure as an error_code instead of throwing, so both the code and the
        // folder's absence are checked.
        const std::error_code error = tmp_.remove();
        EXPECT_FALSE(error) << error.message();
        EXPECT_FALSE(std::filesystem::exists(tmp_.path()));
    }

    std::unique_ptr<frmPlay> start() {
        frmPlay::Services services;
        services.volumes = volumes;
        services.programFolder = volA.toStdString();
        services.endProgram = [] {};
        services.playSound = [this](const std::string& name, std::uint32_t) {
            plays.push_back(name);
            return true;
        };
        auto w = std::make_unique<frmPlay>(services);
        w->Form_Load();
        w->mnuOptionsAutoPlay->trigger();
        // Signals are connected only after Form_Load and the AutoPlay toggle, so the events of
        // starting the window are not recorded.
        QObject::connect(w->File1, &FileListBox::click,
                         [this] { events.push_back("File1 Click"); });
        QObject::connect(w->File1, &FileListBox::pathChange,
                         [this] { events.push_back("File1 PathChange"); });
        QObject::connect(w->Dir1, &DirListBox::change, [this] { events.push_back("Dir1 Change"); });
        QObject::connect(w->Drive1, &DriveListBox::change,
                         [this] { events.push_back("Drive1 Change"); });
        // Replaces the drag runner with a recorder that returns CopyAction. No platform drag loop
        // starts, and each drag is logged in drags.
        w->File1->findChild<FileDragSource*>()->setRunDrag(
            [this](QDrag& drag, Qt::DropActions supported, Qt::DropAction proposed) {
                drags.push_back({drag.mimeData()->data(QStringLiteral("text/uri-list")),
                                 drag.mimeData()->text(), supported, proposed});
                return Qt::CopyAction;
            });
        return w;
    }

    static QPoint centreOf(const frmPlay& w, const QString& name) {
        const QList<QListWidgetItem*> items = w.File1->findItems(name, Qt::MatchExactly);
        // Gives a null point when no entry or more than one matches, which callers assert against.
        return items.size() == 1 ? w.File1->visualItemRect(items.front()).center() : QPoint();
    }

    static void mouse(frmPlay& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QWidget* viewport = w.File1->viewport();
        // Press and release carry LeftButton as the changing button, while a move carries none and
        // `buttons` tells what is held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        // Sent to the viewport, where the list receives its mouse input.
        QApplication::sendEvent(viewport, &event);
    }

    // Press, moves to each of `path`, release: what a user's hand does.
    static void pressMoveRelease(frmPlay& w, QPoint from, std::initializer_list<QPoint> path) {
        mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPoint last = from;
        for (QPoint to : path) mouse(w, QEvent::MouseMove, last = to, Qt::LeftButton);
        // The release comes where the last move ended, or at the press point when `path` is empty.
        mouse(w, QEvent::MouseButtonRelease, last, Qt::NoButton);
    }

    // The events in their order, leaving out those named `left`.
    std::vector<std::string> eventsBesides(const std::string& left) const {
        std::vector<std::string> rest;
        for (const std::string& e : events)
            if (e != left) rest.push_back(e);
        return rest;
    }
    long countOf(const std::string& name) const {
        return std::count(events.begin(), events.end(), name);
    }

    // drags is kept, so later steps of one test see its count grow.
    void forgetEvents() {
        events.clear();
        plays.clear();
    }

    TempFolder tmp_;
    QString volA, volB, music, other;
    std::shared_ptr<FixedVolumeSource> volumes;
    // Each name passed to playSound, in order.
    std::vector<std::string> plays;
    std::vector<std::string> events;
    std::vector<RecordedDrag> drags;
};

}  // namespace tonelark
