#include "app/dialogs/LoadMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "app/language/TranslatedTexts.h"

namespace tonelark {

void LoadMessageBox::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tonelark"),
                    TranslatedTexts::loaderMessage(text), QMessageBox::Ok, parent_);
    // The load that failed shows the busy cursor; the box wants the ordinary one.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
}

}  // namespace tonelark
