/*
 * Tests OwnTitleBar, installed by hand on main windows, against windows without it. With the bar
 * the window turns frameless and grows by kBorder on every side plus the bar's height, while the
 * menu bar, central widget and every form widget keep their place relative to the client area. The
 * bar carries only minimize and close buttons, the window title and its icon. Its close button
 * goes through the window's own closeEvent as a spontaneous event. installWhereNeeded changes
 * nothing for the non-Wayland platform names tried.
 */
#include "app/wayland/OwnTitleBar.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/wayland/TitleBarButton.h"
#include "app/window/frmPlay.h"
#include "browse/FixedVolumeSource.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

constexpr int kBorder = OwnTitleBar::kBorder;

// Every folder is the temporary folder and the only volume lies there, so two windows built from
// one folder start alike; endProgram does nothing.
std::unique_ptr<frmPlay> mainWindow(const TempFolder& folder) {
    frmPlay::Services services;
    services.volumes =
        std::make_shared<FixedVolumeSource>(std::vector<std::string>{folder.string()});
    services.programFolder = folder.string();
    services.homeFolder = folder.string();
    services.musicFolder = folder.string();
    services.endProgram = [] {};
    return std::make_unique<frmPlay>(services);
}

// Geometry and pixels are read only after this, once the window has been exposed.
void showAndWait(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Every widget of the form, with where it lies relative to the window's client area.
std::vector<std::pair<QWidget*, QRect>> formWidgets(QMainWindow& window) {
    // Positions are mapped to the central widget, so they compare between the plain window and the
    // barred one, whose central widget is shifted; widgets are paired later by their index in
    // findChildren's order.
    std::vector<std::pair<QWidget*, QRect>> widgets;
    for (QWidget* widget : window.centralWidget()->findChildren<QWidget*>())
        widgets.emplace_back(
            widget, QRect(widget->mapTo(window.centralWidget(), QPoint(0, 0)), widget->size()));
    return widgets;
}

TEST(OwnTitleBarTest, TheWindowGrowsByTheBarAndBorderAndTheFormStaysAsItIs) {
    TempFolder folder;
    auto plain = mainWindow(folder);
    auto barred = mainWindow(folder);
    OwnTitleBar* bar = OwnTitleBar::install(barred.get());
    showAndWait(*plain);
    showAndWait(*barred);
    EXPECT_TRUE(barred->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(plain->windowFlags() & Qt::FramelessWindowHint);

    // The checks run with the graph strip shown and again after hiding it, so the geometry rules
    // must hold after the window resizes.
    for (bool graphShown : {true, false}) {
        SCOPED_TRACE(graphShown ? "strip shown" : "strip hidden");
        if (!graphShown) {
            plain->mnuOptionsShowGraph->trigger();
            barred->mnuOptionsShowGraph->trigger();
            // Hiding the strip shrinks both windows; waiting for the barred one's height to drop
            // below the threshold keeps the comparison from reading the old size.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return barred->size().height() < bar->height() + 300; }));
        }
        // From plain to barred, everything moves one border across and a border plus the bar down;
        // with a border of 4 and a bar of 30, a plain menu bar at (0,0) would sit at (4,34).
        const QPoint offset(kBorder, kBorder + bar->height());
        // The width gains two borders, and the height gains two borders plus the bar.
        EXPECT_EQ(barred->size(), plain->size() + QSize(2 * kBorder, bar->height() + 2 * kBorder));
        EXPECT_EQ(barred->menuBar()->geometry(), plain->menuBar()->geometry().translated(offset));
        EXPECT_EQ(barred->centralWidget()->geometry(),
                  plain->centralWidget()->geometry().translated(offset));
        const auto inPlain = formWidgets(*plain);
        const auto inBarred = formWidgets(*barred);
        ASSERT_EQ(inPlain.size(), inBarred.size());
        for (std::size_t i = 0; i < inPlain.size(); ++i) {
            SCOPED_TRACE(inPlain[i].first->metaObject()->className());
            // Each form widget must sit exactly where it sat in the plain window, relative to the
            // central widget.
            EXPECT_EQ(inBarred[i].second, inPlain[i].second);
        }
        // The bar lies along the top inside the border, the full width.
        EXPECT_EQ(bar->geometry(),
                  QRect(kBorder, kBorder, barred->width() - 2 * kBorder, bar->height()));
    }
}

TEST(OwnTitleBarTest, TheBarShowsTheIconTitleMinimizeAndCloseAndNothingElse) {
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.setWindowTitle(QStringLiteral("Tonelark"));
    window.setWindowIcon(QIcon(QPixmap(32, 32)));
    OwnTitleBar* bar = OwnTitleBar::install(&window);
    window.resize(320, 200);
    showAndWait(window);

    const QList<QAbstractButton*> buttons = bar->findChildren<QAbstractButton*>();
    // Any other QAbstractButton under the bar would fail this count.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(bar->minimizeButton()->glyph(), TitleBarButton::Glyph::minimize);
    EXPECT_EQ(bar->closeButton()->glyph(), TitleBarButton::Glyph::close);
    // Close at the right end, minimize just left of it.
    EXPECT_EQ(bar->closeButton()->geometry().right(), bar->width() - 1);
    // No gap: minimize's right edge plus one is close's left edge.
    EXPECT_EQ(bar->minimizeButton()->geometry().right() + 1, bar->closeButton()->x());

    EXPECT_EQ(bar->title(), QStringLiteral("Tonelark"));
    window.setWindowTitle(QStringLiteral("Tonelark - a.wav"));
    // The bar follows title changes made after install, not only the title set before it.
    EXPECT_EQ(bar->title(), QStringLiteral("Tonelark - a.wav"));
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    const bool iconShown =
        std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return !l->pixmap().isNull(); });
    EXPECT_TRUE(iconShown);
}

// Records the close events the window gets, and accepts or refuses them.
class ClosingWindow : public QMainWindow {
  public:
    // accept decides whether each close event is accepted; closes and spontaneous record what the
    // bar's click produced.
    explicit ClosingWindow(bool accept) : accept_(accept) { setCentralWidget(new QWidget); }
    int closes = 0;
    bool spontaneous = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        spontaneous = event->spontaneous();
        event->setAccepted(accept_);
    }

  private:
    bool accept_;
};

// The close button asks as the platform's title bar would: the window's close event runs,
// marked as coming from the platform, and decides.
TEST(OwnTitleBarTest, CloseRunsTheWindowsCloseEventAsThePlatformsCloseWould) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        ClosingWindow window(accept);
        OwnTitleBar* bar = OwnTitleBar::install(&window);
        window.resize(320, 200);
        showAndWait(window);
        QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
        EXPECT_EQ(window.closes, 1);
        // spontaneous is set only on events Qt marks as coming from the platform, which the
        // button's close must imitate.
        EXPECT_TRUE(window.spontaneous);
        // An accepted close hides the window and a refused one leaves it shown, so closeEvent
        // alone decides.
        EXPECT_EQ(window.isVisible(), !accept);
    }
}

TEST(OwnTitleBarTest, MinimizeMinimizesTheWindow) {
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    OwnTitleBar* bar = OwnTitleBar::install(&window);
    window.resize(320, 200);
    showAndWait(window);
    ASSERT_FALSE(window.isMinimized());
    QTest::mouseClick(bar->minimizeButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isMinimized());
}

TEST(OwnTitleBarTest, OffWaylandTheWindowKeepsThePlatformsTitleBar) {
    for (const char* platform : {"offscreen", "xcb", "windows", "cocoa"}) {
        SCOPED_TRACE(platform);
        QMainWindow window;
        // Null comes back and no bar, frameless flag or margin may be left behind.
        EXPECT_EQ(OwnTitleBar::installWhereNeeded(&window, QString::fromLatin1(platform)), nullptr);
        EXPECT_TRUE(window.findChildren<OwnTitleBar*>().isEmpty());
        EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window.contentsMargins(), QMargins());
    }
}

}  // namespace
}  // namespace tonelark
