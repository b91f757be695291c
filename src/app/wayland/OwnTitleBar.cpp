#include "app/wayland/OwnTitleBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <string>

#include "app/wayland/CompositorDecorations.h"
#include "app/wayland/TitleBarButton.h"
#include "app/wayland/TitleBarChoice.h"

namespace tonelark {

namespace {

constexpr int kIconSize = 16;

std::string environmentValue(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

}  // namespace

OwnTitleBar* OwnTitleBar::installWhereNeeded(QMainWindow* window, const QString& platformName) {
    const DecorationSettings settings{environmentValue("QT_WAYLAND_DECORATION"),
                                      environmentValue("QT_WAYLAND_DISABLE_WINDOWDECORATION")};
    if (!drawsOwnTitleBar(platformName.toStdString(), settings,
                          [] { return compositorDrawsTitleBars(); }))
        return nullptr;
    return install(window);
}

OwnTitleBar* OwnTitleBar::install(QMainWindow* window) {
    // No decoration from Qt's plugin; the compositor draws none either. Qt keeps a frame
    // for a window that asks for any part of a title bar, so those hints go.
    const Qt::WindowFlags titleBarParts = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                                          Qt::WindowContextHelpButtonHint;
    window->setWindowFlags((window->windowFlags() & ~titleBarParts) | Qt::FramelessWindowHint);
    return new OwnTitleBar(window);
}

OwnTitleBar::OwnTitleBar(QMainWindow* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("ownTitleBar"));
    createParts();
    const int barHeight = std::max(24, fontMetrics().height() + 8);
    setFixedHeight(barHeight);
    for (TitleBarButton* button : {minimize_, close_})
        button->setFixedSize(TitleBarButton::kWidth, barHeight - 1);
    window_->setContentsMargins(kBorder, kBorder + barHeight, kBorder, kBorder);
    placeOnWindow();
    window_->installEventFilter(this);
}

void OwnTitleBar::createParts() {
    icon_ = new QLabel(this);
    icon_->setFixedSize(kIconSize, kIconSize);
    showIcon();
    title_ = new QLabel(window_->windowTitle(), this);
    minimize_ = new TitleBarButton(TitleBarButton::Glyph::minimize, this);
    close_ = new TitleBarButton(TitleBarButton::Glyph::close, this);
    connect(minimize_, &TitleBarButton::clicked, window_, &QWidget::showMinimized);
    connect(close_, &TitleBarButton::clicked, this, &OwnTitleBar::closeWindow);

    auto* row = new QHBoxLayout(this);
    // The bar's bottom pixel row is its rule; the buttons end at the window's border.
    row->setContentsMargins(6, 0, 0, 1);
    row->setSpacing(0);
    row->addWidget(icon_);
    row->addSpacing(6);
    row->addWidget(title_, 1);
    row->addWidget(minimize_);
    row->addWidget(close_);
}

QString OwnTitleBar::title() const {
    return title_->text();
}

void OwnTitleBar::showIcon() {
    icon_->setPixmap(window_->windowIcon().pixmap(kIconSize, kIconSize));
}

void OwnTitleBar::placeOnWindow() {
    setGeometry(kBorder, kBorder, window_->width() - 2 * kBorder, height());
    raise();
}

// As the platform's title bar does: a close event to the native window, which asks the
// window's close event (from outside, as a user's close is) and, when that accepts, hides
// the window and, for the last one, ends the program.
void OwnTitleBar::closeWindow() {
    QWindow* native = window_->windowHandle();
    if (native == nullptr) return;
    QCloseEvent close;
    QCoreApplication::sendEvent(native, &close);
}

bool OwnTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::WindowTitleChange:
            title_->setText(window_->windowTitle());
            break;
        case QEvent::WindowIconChange:
            showIcon();
            break;
        case QEvent::Resize:
            placeOnWindow();
            break;
        case QEvent::Paint:
            // The border lies in the window's margins, where no child paints.
            paintBorder();
            break;
        default:
            break;
    }
    return false;
}

void OwnTitleBar::paintBorder() {
    QPainter painter(window_);
    painter.setPen(QPen(palette().color(QPalette::Dark), 0));
    painter.drawRect(window_->rect().adjusted(0, 0, -1, -1));
}

void OwnTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The compositor moves the window for as long as the button is held.
    if (QWindow* native = window_->windowHandle()) native->startSystemMove();
    event->accept();
}

void OwnTitleBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(108));
    painter.setPen(QPen(palette().color(QPalette::Mid), 0));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

}  // namespace tonelark
