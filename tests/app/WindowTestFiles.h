#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "app/background/BackgroundLoad.h"
#include "app/window/frmPlay.h"
#include "browse/FileListBox.h"
#include "display/PictureBox.h"
#include "support/WavFixture.h"

namespace tonelark {

// A path of the test's folders as the bytes the program works with.
inline std::string bytesOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Green pixels in the waveform strip's picture: how the window tests see that a file drew.
inline int greenPixels(const PictureBox& box) {
    const QImage image = box.image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 255, 0)) ++count;
    return count;
}

// Waits until the file the window is loading, if any, has been handed over and drawn:
// selections load off the window's thread. False if it never finishes.
inline bool loadFinished(const frmPlay& w) {
    const auto* loader = w.findChild<BackgroundLoad*>();
    return loader != nullptr && QTest::qWaitFor([loader] { return !loader->running(); }, 20000);
}

// Selects a file of the file list as the keyboard would, and waits until it is drawn.
inline void selectFile(frmPlay& w, const QString& name) {
    const QList<QListWidgetItem*> items = w.File1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    w.File1->setCurrentItem(items.front());
    ASSERT_TRUE(loadFinished(w));
}

inline void writeFile(const QString& path, const Bytes& bytes) {
    WavFixture::writeFile(QFile::encodeName(path).toStdString(), bytes);
}

}  // namespace tonelark
