#include "app/find/ElidedLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

// A row as Find's bottom line is: the label taking the room, a button beside it.
struct Row {
    QWidget window;
    QLabel* label;

    explicit Row(QLabel* made) : label(made) {
        auto* layout = new QHBoxLayout(&window);
        label->setParent(&window);
        layout->addWidget(label, 1);
        layout->addWidget(new QPushButton(QStringLiteral("Library Folders..."), &window));
        window.resize(300, 40);
        window.show();
        QApplication::processEvents();
    }
};

const QString kLong = QStringLiteral("scanning: 12,345 files found, reading /mnt/share/") +
                      QString(200, QLatin1Char('d')) + QStringLiteral("/Door Creak 03.wav");

TEST(ElidedLabelTest, ALongTextIsElidedInsteadOfWideningItsWindow) {
    Row plain(new QLabel);
    plain.label->setText(kLong);
    QApplication::processEvents();
    ASSERT_GT(plain.window.width(), 300) << "a plain label widens its window";

    Row row(new ElidedLabel);
    row.label->setText(kLong);
    QApplication::processEvents();
    EXPECT_EQ(row.window.width(), 300);
    EXPECT_EQ(row.label->text(), kLong) << "read whole";

    // Drawn as the same text elided in the middle to the room it has.
    QLabel shown(row.label->fontMetrics().elidedText(kLong, Qt::ElideMiddle,
                                                     row.label->contentsRect().width()));
    shown.resize(row.label->size());
    const auto pixels = [](QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(pixels(*row.label), pixels(shown));
}

}  // namespace
}  // namespace tonelark
