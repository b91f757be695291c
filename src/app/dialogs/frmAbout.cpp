#include "app/dialogs/frmAbout.h"

#include "display/TwipGeometry.h"

#include "Version.h"
#include "app/window/Pictures.h"
#include "platform/Nearest.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tonelark {

namespace {

// Client area, in twips.
constexpr int kClientWidth = 4635;
constexpr int kClientHeight = 2895;

// The picture box shows its picture inside a sunken border this many pixels wide.
constexpr int kPictureBorder = 2;

// Verdana where installed; otherwise DejaVu Sans, which shares its wide, open design,
// then whatever sans-serif the system has.
QFont verdana(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace

void frmAbout::showModal() {
    frmAbout box;
    box.Form_Load();
    box.exec();
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setUpWindow();
    createControls();
}

void frmAbout::Form_Load() {
    lblVersion_->setText(
        tr("Version %1.%2.%3").arg(version::Major).arg(version::Minor).arg(version::Revision));
    lblVersion_->adjustSize();
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::setUpWindow() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Tonelark"));
    // A dialog window: a caption and a close button only, and no task-bar entry.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(0, 0, kClientWidth, kClientHeight).size());
}

void frmAbout::createControls() {
    const QFont large = verdana(9.75, true);
    const QFont small = verdana(8.25, false);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(kPictureBorder);
    const QPixmap picture = Pictures::aboutPicture();
    picIcon->setPixmap(picture);
    picIcon->setAccessibleName(QCoreApplication::translate("Accessibility", "Tonelark icon"));
    // The box fits its picture whatever the density, so only its corner comes from twips.
    const QPoint corner = twipsToPixels(120, 120, 0, 0).topLeft();
    picIcon->setGeometry(
        QRect(corner, picture.size().grownBy(QMargins(kPictureBorder, kPictureBorder,
                                                      kPictureBorder, kPictureBorder))));

    addLabel("lblTitle", QStringLiteral("Tonelark"), 1200, 120, 1080, 240, large);
    lblVersion_ = addLabel("lblVersion", tr("Version "), 1200, 360, 885, 240, large);

    auto* cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsToPixels(3240, 2400, 1215, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    addLabel("Label3", tr("Use this program at your own risk."), 1200, 1620, 2985, 195, small);
    addLabel("Label5", tr("© 2026 Tonelark project"), 1200, 720, 2145, 195, small);
    QLabel* label6 = addLabel("Label6", QStringLiteral("https://tonelark.example.org"), 1200, 1200,
                              3210, 195, small);
    QPalette blue = label6->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label6->setPalette(blue);
    addLabel("Label7", tr("Visit the Tonelark project at:"), 1200, 960, 2880, 195, small);
    addLabel("Label1", tr("The author assumes no liability for"), 1200, 1800, 2970, 195, small)
        ->adjustSize();
    addLabel("Label2", tr("damages caused by this program."), 1200, 1980, 2925, 195, small)
        ->adjustSize();

    // The etched rule: a grey line with a white one a pixel below it.
    addLine("Line1", 1200, 4440, 1500, QColor(128, 128, 128));
    addLine("Line2", 1200, 4440, 1515, QColor(255, 255, 255));

    // Only the OK button takes input, so it is the whole keyboard order.
    cmdOK->setFocus();
}

QLabel* frmAbout::addLabel(const char* name, const QString& text, int leftTwips, int topTwips,
                           int widthTwips, int heightTwips, const QFont& font) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    // Every label is inert text: no link is followed, no text is selectable.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setOpenExternalLinks(false);
    label->setFont(font);
    label->setGeometry(twipsToPixels(leftTwips, topTwips, widthTwips, heightTwips));
    return label;
}

QFrame* frmAbout::addLine(const char* name, int x1Twips, int x2Twips, int yTwips,
                          const QColor& colour) {
    auto* line = new QFrame(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::NoFrame);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    QRect r = twipsToPixels(x1Twips, yTwips, x2Twips - x1Twips, 0);
    r.setHeight(1);
    line->setGeometry(r);
    return line;
}

QRect frmAbout::twipsToPixels(int left, int top, int width, int height) const {
    return twipGeometry(*this, left, top, width, height);
}

}  // namespace tonelark
