#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTransferTest.h"

namespace tonelark {
namespace {

QByteArray uriLineOf(const QString& path) {
    return "file://" + QFile::encodeName(path).toPercentEncoding("/") + "\r\n";
}

void putOnClipboard(const QByteArray& uriList, const QString& text = {}) {
    auto* data = new QMimeData;
    if (!uriList.isEmpty()) data->setData(QStringLiteral("text/uri-list"), uriList);
    if (!text.isEmpty()) data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Ctrl+C in the file list offers the selected file exactly as a drag of it does.
TEST_F(WindowTransferTest, CtrlCInTheFileListCopiesTheFileAsADragOffersIt) {
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    putOnClipboard({}, QStringLiteral("left alone"));
    w->File1->setFocus();
    QTest::keyClick(w->File1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "left alone") << "nothing was selected";

    selectFile(*w, QString::fromLatin1("a.wav"));
    QTest::keyClick(w->File1, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->data(QStringLiteral("text/uri-list")), uriLineOf(music + "/a.wav"));

    // And it is the same file that a drag out of the list offers.
    const QPoint at = centreOf(*w, QStringLiteral("a.wav"));
    pressMoveRelease(*w, at, {at + QPoint(30, 0)});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].uriList, copied->data(QStringLiteral("text/uri-list")));
    EXPECT_EQ(drags[0].text, copied->text());
}

// Ctrl+V opens a folder or a listed file copied in a file manager, as a drop of it does;
// anything else is left alone.
TEST_F(WindowTransferTest, CtrlVOpensWhatTheClipboardHoldsAsADrop) {
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    struct Case {
        const char* name;
        QByteArray uriList;
        QString text;
        std::string folder;    // the folder list's path afterwards
        std::string selected;  // the file selected afterwards
    };
    const std::string a = music.toStdString(), b = other.toStdString();
    const Case cases[] = {
        {"a file in another folder", uriLineOf(other + "/c.wav"), {}, b, "c.wav"},
        {"a folder", uriLineOf(music), {}, a, ""},
        {"a file the list does not show", uriLineOf(other + "/notes.txt"), {}, a, ""},
        {"plain text", {}, QStringLiteral("hello"), a, ""},
        {"a path as text, which a drop does not take either", {}, other + "/c.wav", a, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putOnClipboard(c.uriList, c.text);
        QTest::keyClick(w->Dir1, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(loadFinished(*w));
        EXPECT_EQ(w->Dir1->path(), c.folder);
        EXPECT_EQ(w->File1->fileName(), c.selected);
    }
}

}  // namespace
}  // namespace tonelark
