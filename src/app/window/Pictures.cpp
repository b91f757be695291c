#include "app/window/Pictures.h"

#include <QBitmap>
#include <QImage>

namespace tonelark {

// The pictures are compiled in as XPM arrays: QPixmap reads an array itself, whereas
// reading a picture file or resource first loads the list of image-format plugins,
// which cost the first window several milliseconds.
namespace xpm {
#include "app/pictures/about.xpm"
#include "app/pictures/play.xpm"
#include "app/pictures/stop.xpm"
#include "app/pictures/tonelark.xpm"
}  // namespace xpm

namespace {

// The button pictures are drawn on white; white shows the button face through.
QPixmap withWhiteTransparent(QPixmap picture) {
    picture.setMask(picture.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return picture;
}

}  // namespace

QIcon Pictures::windowIcon() {
    return QIcon(QPixmap(xpm::tonelark));
}

QPixmap Pictures::playPicture() {
    return withWhiteTransparent(QPixmap(xpm::play));
}

QPixmap Pictures::stopPicture() {
    return withWhiteTransparent(QPixmap(xpm::stop));
}

QPixmap Pictures::aboutPicture() {
    return QPixmap(xpm::about);
}

}  // namespace tonelark
