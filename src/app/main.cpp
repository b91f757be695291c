#include <QApplication>

#include "AppId.h"
#include "app/ProgramStyle.h"
#include "app/frmPlay.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Before any widget. Over the style the application chose (the platform's, or the one
    // the user asked for with -style or QT_STYLE_OVERRIDE), which the proxy then owns.
    QApplication::setStyle(new tonelark::ProgramStyle(QApplication::style()));
    QApplication::setOrganizationName(QStringLiteral("Tonelark"));
    QApplication::setApplicationName(QStringLiteral("Tonelark"));
    // Lets the desktop match the window to its entry, and so to the entry's name and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tonelark::kAppId));
    tonelark::frmPlay window;
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
