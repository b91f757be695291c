// Options > All Sound Files: what the file list shows with it off and on, that it is kept
// from run to run, and that the files it adds load, draw, fail and drop as WAV files do.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

#include "../WindowTestFiles.h"
#include "app/settings/AllSoundFilesSetting.h"
#include "app/settings/DefaultPathSetting.h"
#include "app/transfer/WindowDropTarget.h"
#include "app/window/frmPlay.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "support/ModalAnswerer.h"
#include "support/SoundFormatTable.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

// Every row's text, in list order.
QStringList listed(const FileListBox& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row) names << list.item(row)->text();
    return names;
}

// A folder of a sound in several formats beside files that are not sound.
class AllSoundFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // decodeName turns the folder's bytes into a QString; bytesOf turns it back for the sound
        // writers.
        folder = QFile::decodeName(QByteArray::fromStdString(tmp_.string()));
        const std::vector<float> signal = test::twoToneSignal(4410, 44100);
        const std::string at = bytesOf(folder) + "/";
        // The same signal in three formats, so each draws the same picture; the AIFF's upper-case
        // extension tests letter case.
        ASSERT_TRUE(
            test::writeSoundFile(at + "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, signal));
        ASSERT_TRUE(test::writeSoundFile(at + "b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100,
                                         signal));
        ASSERT_TRUE(test::writeSoundFile(at + "c.AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 44100,
                                         signal));
        // Named as FLAC but holding text, so it is listed yet fails to load.
        writeFile(folder + "/broken.flac", Bytes{'n', 'o', 't', ' ', 'F', 'L', 'A', 'C'});
        writeFile(folder + "/notes.txt", Bytes{'h', 'i'});
        // 64 zero bytes with no header: a raw file the list must leave out even when switched on.
        writeFile(folder + "/take.raw", Bytes(64, 0));
        volumes = std::make_shared<FixedVolumeSource>(std::vector<std::string>{"/"});
        // Clearing the settings first means each test starts with All Sound Files off and this
        // folder as the default path.
        QSettings(QStringLiteral("Tonelark"), QStringLiteral("Tonelark")).clear();
        DefaultPathSetting::write(bytesOf(folder));
    }

    // Each call builds a fresh window over the same settings, so a second start shows what the
    // first saved.
    std::unique_ptr<frmPlay> start() {
        frmPlay::Services services;
        services.volumes = volumes;
        // Play requests are recorded and reported as done, so nothing sounds and a test can count
        // them.
        services.playSound = [this](const std::string& name, std::uint32_t) {
            requests.push_back(name);
            return true;
        };
        auto window = std::make_unique<frmPlay>(services);
        window->Form_Load();
        return window;
    }

    static void select(frmPlay& w, const QString& name) { selectFile(w, name); }

    // Built like a dragged file's data, one file URL ending in CRLF, and classified under the
    // list's current rule; only a WAV-file answer counts as accepted.
    static bool dropAccepted(frmPlay& w, const QString& path) {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"),
                     QUrl::fromLocalFile(path).toEncoded() + "\r\n");
        return WindowDropTarget::classify(data, w.File1->rule()).kind ==
               WindowDropTarget::Kind::waveFile;
    }

    TempFolder tmp_;
    QString folder;
    std::shared_ptr<FixedVolumeSource> volumes;
    std::vector<std::string> requests;
};

TEST_F(AllSoundFilesTest, OffListsExactlyTheWaveFilesAsBefore) {
    auto w = start();
    EXPECT_FALSE(w->bAllSoundFiles);
    EXPECT_FALSE(w->mnuOptionsAllSoundFiles->isChecked());
    // Off, the list admits only .wav files, so the FLAC can't be dropped either.
    EXPECT_EQ(w->File1->pattern(), "*.wav");
    EXPECT_EQ(listed(*w->File1), (QStringList{"a.wav"}));
    EXPECT_TRUE(dropAccepted(*w, folder + "/a.wav"));
    EXPECT_FALSE(dropAccepted(*w, folder + "/b.flac"));
}

TEST_F(AllSoundFilesTest, SwitchingReListsAtOnceKeepsTheSelectionAndIsKeptForTheNextStart) {
    auto w = start();
    select(*w, "a.wav");
    const QImage picture = w->waveForm->image();
    ASSERT_GT(greenPixels(*w->waveForm), 0);
    // Cleared so the check below sees only what the switch itself asks for.
    requests.clear();

    w->mnuOptionsAllSoundFiles->trigger();
    EXPECT_TRUE(w->bAllSoundFiles);
    EXPECT_TRUE(w->mnuOptionsAllSoundFiles->isChecked());
    // Any letter case; neither text nor headerless raw files.
    EXPECT_EQ(listed(*w->File1), (QStringList{"a.wav", "b.flac", "broken.flac", "c.AIFF"}));
    // The selected a.wav is still listed, so it stays selected, nothing is played and the picture
    // is unchanged.
    EXPECT_EQ(w->File1->fileName(), "a.wav");
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(w->waveForm->image(), picture);
    // The switch is written to settings at once.
    EXPECT_TRUE(AllSoundFilesSetting::read());
    EXPECT_TRUE(dropAccepted(*w, folder + "/b.flac"));
    EXPECT_FALSE(dropAccepted(*w, folder + "/notes.txt"));

    // A second window reads the saved setting and lists the same four files.
    auto again = start();
    EXPECT_TRUE(again->bAllSoundFiles);
    EXPECT_TRUE(again->mnuOptionsAllSoundFiles->isChecked());
    EXPECT_EQ(again->File1->listCount(), 4);

    // Off again: the FLAC's entry goes, silently, and the picture stays.
    select(*w, "b.flac");
    // The FLAC is selected before switching off, so its entry and with it the selection go.
    const QImage flacPicture = w->waveForm->image();
    w->mnuOptionsAllSoundFiles->trigger();
    EXPECT_EQ(listed(*w->File1), (QStringList{"a.wav"}));
    // No selection is left, yet the FLAC's picture stays drawn.
    EXPECT_EQ(w->File1->fileName(), "");
    EXPECT_EQ(w->waveForm->image(), flacPicture);
    EXPECT_FALSE(AllSoundFilesSetting::read());
}

TEST_F(AllSoundFilesTest, AFlacDrawsTheWaveFilesPictureAndABrokenOneClearsItWithAMessage) {
    // Written before start, so the window opens with All Sound Files on.
    AllSoundFilesSetting::write(true);
    auto w = start();
    select(*w, "a.wav");
    const QImage wavePicture = w->waveForm->image();
    ASSERT_GT(greenPixels(*w->waveForm), 0);
    for (const QString name : {"b.flac", "c.AIFF"}) {
        SCOPED_TRACE(name.toStdString());
        select(*w, name);
        EXPECT_TRUE(w->sampleStore().bLoaded);
        // Each loads and draws exactly the WAV's picture, as the samples are the same.
        EXPECT_EQ(w->waveForm->image(), wavePicture);
    }

    // Set up before the selection to press OK on the one box the broken file raises.
    ModalAnswerer answerer({ModalAnswerer::press(QMessageBox::Ok)});
    select(*w, "broken.flac");
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.seen()[0].title, "Tonelark");
    EXPECT_TRUE(answerer.seen()[0].text.startsWith("Couldn't read sound file: "))
        << answerer.seen()[0].text.toStdString();
    // The failure box carries no icon.
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(w->sampleStore().bLoaded);
    EXPECT_EQ(greenPixels(*w->waveForm), 0);
    // Playing it is the player's affair, as for any file.
    w->cmdPlay->click();
    // The player is still asked for the failed file, by its path as bytes.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], bytesOf(folder + "/broken.flac"));
}

}  // namespace
}  // namespace tonelark
