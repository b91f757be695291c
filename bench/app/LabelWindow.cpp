// The yardstick for start-up time of a window with text: a bare Qt window showing one
// label, which pays the font set-up any window with text pays.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Tonelark"));
    window.setWindowTitle(QStringLiteral("Label"));
    window.show();
    return QApplication::exec();
}
