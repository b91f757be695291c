// Another program on the suite's display, for drags between programs. It knows nothing
// of Tonelark: it offers and takes files the way any Qt program does.
//
//   tonelark_dnd_peer target       a window titled "Drop target" that takes any drop and
//                                  prints one JSON line for it: {"uriList", "text", "action"}
//   tonelark_dnd_peer source PATH  a window titled "Drag source"; a press and a move on it
//                                  drag PATH as a file URL (copy, move or link offered)
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>

namespace {

class DropTarget : public QLabel {
  public:
    DropTarget() : QLabel(QStringLiteral("drop here")) {
        setWindowTitle(QStringLiteral("Drop target"));
        setAcceptDrops(true);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        event->acceptProposedAction();
        const QJsonObject seen{
            {"uriList",
             QString::fromUtf8(event->mimeData()->data(QStringLiteral("text/uri-list")))},
            {"text", event->mimeData()->text()},
            {"action", static_cast<int>(event->dropAction())}};
        std::printf("%s\n", QJsonDocument(seen).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    }
};

class DragSource : public QLabel {
  public:
    explicit DragSource(QString path) : QLabel(QStringLiteral("drag me")), path_(std::move(path)) {
        setWindowTitle(QStringLiteral("Drag source"));
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        const int distance = (event->position().toPoint() - pressedAt_).manhattanLength();
        if (!(event->buttons() & Qt::LeftButton) || distance < QApplication::startDragDistance())
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path_)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    }

  private:
    QString path_;
    QPoint pressedAt_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QLabel* window = nullptr;
    if (mode == QStringLiteral("target") && argc == 2) {
        window = new DropTarget;
    } else if (mode == QStringLiteral("source") && argc == 3) {
        window = new DragSource(QString::fromLocal8Bit(argv[2]));
    } else {
        std::fprintf(stderr, "usage: %s target | source PATH\n", argv[0]);
        return 2;
    }
    window->setAlignment(Qt::AlignCenter);
    // Right of the main window, which the suite keeps at the screen's top left.
    window->setGeometry(400, 0, 200, 200);
    window->show();
    const int status = app.exec();
    delete window;
    return status;
}
