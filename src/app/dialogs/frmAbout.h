#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace tonelark {

// The About box: the program's name and version, its makers, a rights notice and a
// disclaimer. It holds no state; every opening builds it anew. Its controls carry their
// names as object names (picIcon, lblTitle, lblVersion, cmdOK, Label1..Label7, Line1, Line2).
class frmAbout : public QDialog {
    Q_OBJECT

  public:
    // Help > About: creates the box with no owner window, loads it, shows it modally and
    // returns once it has been closed; nothing of it survives.
    static void showModal();

    explicit frmAbout(QWidget* parent = nullptr);

    // Runs before the box is shown: writes the version into lblVersion and fits the label.
    void Form_Load();

  private slots:
    void cmdOK_Click();

  private:
    void setUpWindow();
    void createControls();
    QLabel* addLabel(const char* name, const QString& text, int leftTwips, int topTwips,
                     int widthTwips, int heightTwips, const QFont& font);
    QFrame* addLine(const char* name, int x1Twips, int x2Twips, int yTwips, const QColor& colour);
    QRect twipsToPixels(int left, int top, int width, int height) const;

    QLabel* lblVersion_ = nullptr;
};

}  // namespace tonelark
