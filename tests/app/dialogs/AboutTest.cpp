/*
 * Tests the about box frmAbout: the version text Form_Load writes, its fixed dialog frame, and
 * where its controls stand in pixels at 96 dpi. It also checks the box's fonts and colours, its
 * keys, that repeated modal openings look alike, and that its web address opens nothing. AboutTest
 * builds one box per test and shows it only where a test does. Modal openings through
 * frmAbout::showModal are driven by a ModalAnswerer, whose handlers get each box as it appears and
 * must close it for showModal to return. count and seen tell how many boxes were handled and with
 * what title and text.
 */
#include "app/dialogs/frmAbout.h"

#include "support/ModalAnswerer.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

// What one opening of the box showed.
struct Snapshot {
    QString title;
    QSize size;
    QStringList texts;
    QList<QRect> geometries;
    bool operator==(const Snapshot&) const = default;
};

// Label texts are gathered for QLabel children only, geometries for every child, both in
// findChildren order. Two snapshots therefore match only when the children come in the same order
// with the same places.
Snapshot snapshotOf(const QWidget* box) {
    Snapshot s{box->windowTitle(), box->size(), {}, {}};
    for (const QWidget* child : box->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(child)) s.texts << label->text();
        s.geometries << child->geometry();
    }
    return s;
}

// Finds a child by object name; a missing one fails the current test through EXPECT_NE and yields
// nullptr.
template <typename W = QWidget>
W* control(const QWidget& box, const char* name) {
    W* w = box.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class AboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pixel positions below hold at the usual density, which the test main pins.
        ASSERT_EQ(box_.logicalDpiX(), 96);
        ASSERT_EQ(box_.logicalDpiY(), 96);
    }
    frmAbout box_;
};

// Before Form_Load the label holds only the prefix; after it, the full text, with the corner
// unmoved and the width at least the text's advance.
TEST_F(AboutTest, FormLoadWritesTheVersionAndFitsTheLabel) {
    QLabel* version = control<QLabel>(box_, "lblVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version "));
    box_.Form_Load();
    EXPECT_EQ(version->text(), QStringLiteral("Version 1.0.9"));
    EXPECT_EQ(version->pos(), QPoint(80, 24));
    const int textWidth = version->fontMetrics().horizontalAdvance(version->text());
    EXPECT_GE(version->width(), textWidth);
    // It widened past its design width of 59 pixels rather than clipping the text.
    EXPECT_GT(version->width(), 59);
}

TEST_F(AboutTest, WindowIsAFixedSizeDialog) {
    EXPECT_EQ(box_.windowTitle(), QStringLiteral("About Tonelark"));
    EXPECT_EQ(box_.windowType(), Qt::Dialog);
    EXPECT_FALSE(box_.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box_.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes keep the box from being resized.
    EXPECT_EQ(box_.minimumSize(), QSize(309, 193));
    EXPECT_EQ(box_.maximumSize(), QSize(309, 193));
    EXPECT_EQ(box_.parentWidget(), nullptr);
}

// At 96 dpi a pixel is 15 twips (1440 twips per inch), so a control designed 1200 twips from the
// left stands at 80 pixels. Line1 and Line2 lie on consecutive rows, 100 and 101, and together
// draw the etched rule.
TEST_F(AboutTest, ControlsStandWhereTheirTwipsSayAtNinetySixDpi) {
    box_.Form_Load();
    const struct {
        const char* name;
        QRect pixels;
    } cases[] = {
        {"picIcon", QRect(8, 8, 64, 176)},  {"lblTitle", QRect(80, 8, 72, 16)},
        {"cmdOK", QRect(216, 160, 81, 25)}, {"Label3", QRect(80, 108, 199, 13)},
        {"Label5", QRect(80, 48, 143, 13)}, {"Label6", QRect(80, 80, 214, 13)},
        {"Label7", QRect(80, 64, 192, 13)}, {"Line1", QRect(80, 100, 216, 1)},
        {"Line2", QRect(80, 101, 216, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* w = control(box_, c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.pixels);
    }
}

// These labels keep the corner from their design but grow to fit their text, so width and height
// are checked only as lower bounds.
TEST_F(AboutTest, SelfSizingLabelsKeepTheirCornerAndFitTheirText) {
    const struct {
        const char* name;
        QPoint corner;
        QString text;
    } cases[] = {
        {"Label1", QPoint(80, 120), QStringLiteral("The author assumes no liability for")},
        {"Label2", QPoint(80, 132), QStringLiteral("damages caused by this program.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel* label = control<QLabel>(box_, c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->pos(), c.corner);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(c.text));
        EXPECT_GE(label->height(), label->fontMetrics().height());
    }
}

// Unlike Label1 and Label2, these keep their width, so the test checks that the text's advance
// fits inside it.
TEST_F(AboutTest, FixedLabelsShowTheirWholeText) {
    for (const char* name : {"lblTitle", "Label3", "Label5", "Label6", "Label7"}) {
        SCOPED_TRACE(name);
        const QLabel* label = control<QLabel>(box_, name);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
    EXPECT_EQ(control<QLabel>(box_, "lblTitle")->text(), QStringLiteral("Tonelark"));
    EXPECT_EQ(control<QLabel>(box_, "Label3")->text(),
              QStringLiteral("Use this program at your own risk."));
    // Our own maker's line and address name this project and a reserved example domain.
    EXPECT_TRUE(control<QLabel>(box_, "Label5")->text().contains(QStringLiteral("Tonelark")));
    EXPECT_TRUE(control<QLabel>(box_, "Label7")->text().contains(QStringLiteral("Tonelark")));
    EXPECT_TRUE(control<QLabel>(box_, "Label6")->text().contains(QStringLiteral(".example.org")));
}

TEST_F(AboutTest, FontsAreVerdanaOrItsStandIn) {
    // Verdana is what the labels ask for; when it is not installed the expected substitute is
    // DejaVu Sans. The family actually used is checked only if that one exists.
    const QString resolvedFamily = QFontDatabase::hasFamily(QStringLiteral("Verdana"))
                                       ? QStringLiteral("Verdana")
                                       : QStringLiteral("DejaVu Sans");
    const struct {
        const char* name;
        double points;
        bool bold;
    } cases[] = {
        {"lblTitle", 9.75, true}, {"lblVersion", 9.75, true}, {"Label1", 8.25, false},
        {"Label2", 8.25, false},  {"Label3", 8.25, false},    {"Label5", 8.25, false},
        {"Label6", 8.25, false},  {"Label7", 8.25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel* label = control<QLabel>(box_, c.name);
        ASSERT_NE(label, nullptr);
        const QFont f = label->font();
        // The requested family, which holds whatever is installed, unlike QFontInfo below, which
        // reports the family the font resolved to.
        EXPECT_EQ(f.families().value(0), QStringLiteral("Verdana"));
        EXPECT_DOUBLE_EQ(f.pointSizeF(), c.points);
        EXPECT_EQ(f.weight(), c.bold ? QFont::Bold : QFont::Normal);
        EXPECT_FALSE(f.italic() || f.underline() || f.strikeOut());
        if (QFontDatabase::hasFamily(resolvedFamily)) {
            EXPECT_EQ(QFontInfo(f).family(), resolvedFamily);
        }
    }
}

TEST_F(AboutTest, OnlyTheAddressIsBlueAndTheRuleIsEtched) {
    const QColor defaultText = QPalette().color(QPalette::WindowText);
    for (const char* name :
         {"lblTitle", "lblVersion", "Label1", "Label2", "Label3", "Label5", "Label7"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control(box_, name)->palette().color(QPalette::WindowText), defaultText);
    }
    EXPECT_EQ(control(box_, "Label6")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The rule's two lines draw with their Window colour, so that is the role checked for grey and
    // white.
    EXPECT_EQ(control(box_, "Line1")->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(control(box_, "Line2")->palette().color(QPalette::Window), QColor(255, 255, 255));

    box_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_));
    const QImage shot = box_.grab().toImage();
    // x 150 falls inside both lines' span of 80 to 296, and rows 100 and 101 are Line1 and Line2
    // in the grabbed box.
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(150, 101), QColor(255, 255, 255));
}

// Being the default button lets Enter press OK; every other child has NoFocus, so neither Tab nor
// a click can move the focus off it.
TEST_F(AboutTest, OkIsTheDefaultButtonAndTheOnlyFocusStop) {
    const auto* ok = control<QPushButton>(box_, "cmdOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(ok->isDefault());
    for (const QWidget* w : box_.findChildren<QWidget*>()) {
        if (w != ok) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
        }
    }
}

// Enter and Escape each close the box, whichever of its widgets holds the focus.
TEST(AboutKeysTest, EnterAndEscapeCloseTheBoxWhereverTheFocusIs) {
    const struct {
        const char* name;
        Qt::Key key;
        const char* focus;  // nullptr: nothing inside has the focus
    } cases[] = {
        {"enter-on-ok", Qt::Key_Return, "cmdOK"},
        {"keypad-enter-on-ok", Qt::Key_Enter, "cmdOK"},
        {"escape-on-ok", Qt::Key_Escape, "cmdOK"},
        {"enter-on-picture", Qt::Key_Return, "picIcon"},
        {"escape-on-picture", Qt::Key_Escape, "picIcon"},
        {"enter-on-address", Qt::Key_Return, "Label6"},
        {"escape-on-address", Qt::Key_Escape, "Label6"},
        {"enter-with-no-focus", Qt::Key_Return, nullptr},
        {"escape-with-no-focus", Qt::Key_Escape, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool closedByKey = false;
        ModalAnswerer answerer({[&](QWidget* box) {
            // With no focus name the key goes to the dialog itself, after any focus inside it is
            // cleared, to cover a box where nothing holds the focus.
            QWidget* target = box;
            if (c.focus != nullptr) {
                target = box->findChild<QWidget*>(QString::fromLatin1(c.focus));
                target->setFocus(Qt::OtherFocusReason);
            } else if (QWidget* f = box->focusWidget()) {
                f->clearFocus();
            }
            QTest::keyClick(target, c.key);
            // Read straight after the key, since keyClick delivers it synchronously; a box still
            // visible means the key did not close it.
            closedByKey = !box->isVisible();
            if (!closedByKey) static_cast<QDialog*>(box)->reject();  // do not hang the test
        }});
        frmAbout::showModal();
        EXPECT_EQ(answerer.count(), 1);
        EXPECT_TRUE(closedByKey);
    }
}

TEST(AboutOpeningTest, EachOpeningShowsTheSameBox) {
    Snapshot first, second;
    auto takeAndClickOk = [](Snapshot* into) {
        return [into](QWidget* box) {
            *into = snapshotOf(box);
            box->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        };
    };
    // One answerer per opening: the second box may well occupy the first one's address.
    {
        ModalAnswerer answerer({takeAndClickOk(&first)});
        frmAbout::showModal();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("About Tonelark"));
    }
    {
        ModalAnswerer answerer({takeAndClickOk(&second)});
        frmAbout::showModal();
        ASSERT_EQ(answerer.count(), 1);
    }
    EXPECT_TRUE(first.texts.contains(QStringLiteral("Version 1.0.9")));
    // Equality covers title, size, every label's text and every child's geometry, so the second
    // opening shows the box laid out exactly as the first, version text included.
    EXPECT_EQ(first, second);
}

// Closing the window without OK still ends showModal, and no modal widget is left active
// afterwards.
TEST(AboutOpeningTest, ClosingTheWindowAnyOtherWayReturns) {
    ModalAnswerer answerer({[](QWidget* box) { box->close(); }});
    frmAbout::showModal();
    EXPECT_EQ(answerer.count(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Records every URL the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST_F(AboutTest, ClickingTheWebAddressDoesNothing) {
    UrlRecorder recorder;
    // Routing both schemes to the recorder means any attempt to open the address is recorded
    // rather than handed to a browser.
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");

    box_.Form_Load();
    box_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_));
    auto* address = control<QLabel>(box_, "Label6");
    ASSERT_NE(address, nullptr);
    const QString text = address->text();
    QSignalSpy activated(address, &QLabel::linkActivated);
    QSignalSpy hovered(address, &QLabel::linkHovered);
    QSignalSpy finished(&box_, &QDialog::finished);

    // A point halfway along the text's advance and halfway down the label, so the clicks land on
    // the text itself rather than on empty label space.
    const QPoint onText(address->fontMetrics().horizontalAdvance(text) / 2, address->height() / 2);
    QTest::mouseMove(address, onText);
    QTest::mouseClick(address, Qt::LeftButton, {}, onText);
    QTest::mouseDClick(address, Qt::LeftButton, {}, onText);
    // Lets any queued link activation or dialog close be delivered before the spies and the
    // recorder are read.
    QCoreApplication::processEvents();

    // Handlers are removed before the expectations so later tests do not inherit them.
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(hovered.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(box_.isVisible());
    EXPECT_EQ(address->text(), text);
    // Neither the click nor the double click may select any of the address's text.
    EXPECT_FALSE(address->hasSelectedText());
}

}  // namespace
}  // namespace tonelark

#include "AboutTest.moc"
