#include <QApplication>

#include "frmPlay.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tonelark"));
    QApplication::setApplicationName(QStringLiteral("Tonelark"));
    tonelark::frmPlay window;
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
