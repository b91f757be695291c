#include "Pictures.h"

#include <QBitmap>
#include <QImage>

// The resources live in a static library, whose registration object the linker would
// drop; registering them here ties them to the code that uses them. Q_INIT_RESOURCE
// must be used at global scope.
static void registerPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace tonelark {

namespace {

QPixmap loadPicture(const QString& name) {
    static const bool registered = (registerPictureResources(), true);
    (void)registered;
    return QPixmap(QStringLiteral(":/pictures/") + name);
}

// The button pictures are drawn on white; white shows the button face through.
QPixmap withWhiteTransparent(QPixmap picture) {
    picture.setMask(picture.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return picture;
}

}  // namespace

QIcon Pictures::windowIcon() {
    return QIcon(loadPicture(QStringLiteral("tonelark.xpm")));
}

QPixmap Pictures::playPicture() {
    return withWhiteTransparent(loadPicture(QStringLiteral("play.xpm")));
}

QPixmap Pictures::stopPicture() {
    return withWhiteTransparent(loadPicture(QStringLiteral("stop.xpm")));
}

QPixmap Pictures::aboutPicture() {
    return loadPicture(QStringLiteral("about.xpm"));
}

}  // namespace tonelark
