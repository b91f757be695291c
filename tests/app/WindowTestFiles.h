#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include "display/PictureBox.h"
#include "support/WavFixture.h"

namespace tonelark {

// Green pixels in the waveform strip's picture: how the window tests see that a file drew.
inline int greenPixels(const PictureBox& box) {
    const QImage image = box.image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 255, 0)) ++count;
    return count;
}

inline void writeFile(const QString& path, const Bytes& bytes) {
    WavFixture::writeFile(QFile::encodeName(path).toStdString(), bytes);
}

}  // namespace tonelark
