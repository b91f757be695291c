#include <QApplication>

#include "AppId.h"
#include "frmPlay.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tonelark"));
    QApplication::setApplicationName(QStringLiteral("Tonelark"));
    // Lets the desktop match the window to its entry, and so to the entry's name and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tonelark::kAppId));
    tonelark::frmPlay window;
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
