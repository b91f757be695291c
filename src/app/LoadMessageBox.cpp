/*
 * Shows each loader message in a modal box titled Tonelark, with an OK button, over parent_.
 */
#include "LoadMessageBox.h"

#include <QMessageBox>
#include <QString>

namespace tonelark {

void LoadMessageBox::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tonelark"), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace tonelark
