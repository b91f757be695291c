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

    explicit Row(QLabel* made, int width = 300) : label(made) {
        auto* layout = new QHBoxLayout(&window);
        label->setParent(&window);
        layout->addWidget(label, 1);
        layout->addWidget(new QPushButton(QStringLiteral("Library Folders..."), &window));
        window.resize(width, 40);
        window.show();
        QApplication::processEvents();
    }
};

QImage pixels(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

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
    EXPECT_EQ(pixels(*row.label), pixels(shown));
}

const QString kPath =
    QStringLiteral("/mnt/share/") + QString(200, QLatin1Char('d')) + QStringLiteral("/Creak.wav");

// A part marked (the path of a status line) is all that gives way, wherever it is in the
// text: what comes before and after it is drawn whole.
TEST(ElidedLabelTest, AMarkedPartAloneIsElided) {
    struct Case {
        const char* name;
        QString before;
        QString after;
    };
    const Case cases[] = {
        {"the path last", QStringLiteral("scanning: 12,345 files found, reading "), {}},
        {"the path inside", QStringLiteral("Durchsuchen: 12.345 Dateien gefunden, "),
         QStringLiteral(" wird gelesen")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row(new ElidedLabel, 640);
        auto* label = static_cast<ElidedLabel*>(row.label);
        const QString whole = c.before + kPath + c.after;
        label->setText(whole, c.before.size(), kPath.size());
        QApplication::processEvents();
        EXPECT_EQ(row.window.width(), 640);
        EXPECT_EQ(label->text(), whole) << "read whole";
        const QFontMetrics metrics = label->fontMetrics();
        const int left = label->contentsRect().width() - metrics.horizontalAdvance(c.before) -
                         metrics.horizontalAdvance(c.after);
        ASSERT_GT(left, metrics.horizontalAdvance(QStringLiteral("/mnt/s\u2026k.wav")))
            << "room left for some of the path";
        QLabel shown(c.before + metrics.elidedText(kPath, Qt::ElideMiddle, left) + c.after);
        shown.resize(label->size());
        EXPECT_EQ(pixels(*label), pixels(shown));
    }
}

// With no room even for the rest, the text's end gives way: its beginning (a count, say)
// is what stays.
TEST(ElidedLabelTest, WithoutRoomForTheRestItsEndGivesWay) {
    Row row(new ElidedLabel);
    auto* label = static_cast<ElidedLabel*>(row.label);
    const QString before = QStringLiteral(
        "12,345 sounds in the library \u00b7 scanning: 12,345 "
        "files found, reading ");
    label->setText(before + kPath, before.size(), kPath.size());
    QApplication::processEvents();
    ASSERT_GT(label->fontMetrics().horizontalAdvance(before), label->contentsRect().width());
    QLabel shown(label->fontMetrics().elidedText(before + kPath, Qt::ElideRight,
                                                 label->contentsRect().width()));
    shown.resize(label->size());
    EXPECT_EQ(pixels(*label), pixels(shown));
}

// A text set without a mark is elided in the middle again: no mark of an earlier text
// applies to it.
TEST(ElidedLabelTest, ATextWithoutAMarkForgetsTheLastOne) {
    Row row(new ElidedLabel);
    auto* label = static_cast<ElidedLabel*>(row.label);
    label->setText(QStringLiteral("reading ") + kPath, 8, kPath.size());
    label->setText(kLong);
    QApplication::processEvents();
    QLabel shown(
        label->fontMetrics().elidedText(kLong, Qt::ElideMiddle, label->contentsRect().width()));
    shown.resize(label->size());
    EXPECT_EQ(pixels(*label), pixels(shown));
}

}  // namespace
}  // namespace tonelark
