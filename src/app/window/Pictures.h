#pragma once

#include <QIcon>
#include <QPixmap>

namespace tonelark {

// The program's own pictures, built into the binary. Needs a QGuiApplication.
class Pictures {
  public:
    // 32 x 32, sixteen colours: a waveform on a dark screen.
    static QIcon windowIcon();
    // 11 x 11 black triangle pointing right; the white around it is transparent.
    static QPixmap playPicture();
    // 13 x 9 black rectangle; white would be transparent.
    static QPixmap stopPicture();
    // 60 x 172, for the About box.
    static QPixmap aboutPicture();
};

}  // namespace tonelark
