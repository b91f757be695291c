#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tonelark");
    QApplication::setApplicationName("Tonelark");
    QWidget window;
    window.setWindowTitle("Tonelark");
    window.show();
    return QApplication::exec();
}
