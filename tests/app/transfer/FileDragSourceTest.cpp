#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include "WindowTransferTest.h"
#include "support/ModalAnswerer.h"

namespace tonelark {
namespace {

TEST_F(WindowTransferTest, DraggingAnEntryOffersItsFileForCopying) {
    auto w = start();
    struct Case {
        const char* name;
        QString shown;      // the entry's text in the list
        std::string bytes;  // its name on disk
        QByteArray urlEnd;
        QString text;
    };
    const Case cases[] = {
        {"plain", "a.wav", "a.wav", "/music/a.wav", music + "/a.wav"},
        {"space and non-ASCII", "t\u00f6n \u00e9.wav", "t\xC3\xB6n \xC3\xA9.wav",
         "/music/t%C3%B6n%20%C3%A9.wav", music + "/t\u00f6n \u00e9.wav"},
        // The URL carries the byte itself; text cannot, so it shows the replacement mark.
        {"bytes that are not UTF-8", "caf\\xE9.wav", kLatin1Name, "/music/caf%E9.wav",
         music + "/caf\uFFFD.wav"},
    };
    const int beyond = QApplication::startDragDistance() + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drags.clear();
        const QPoint at = centreOf(*w, c.shown);
        ASSERT_FALSE(at.isNull());
        pressMoveRelease(*w, at, {at + QPoint(beyond, 0)});
        ASSERT_EQ(drags.size(), 1u);
        EXPECT_EQ(drags[0].uriList.toStdString(),
                  ("file://" + QFile::encodeName(volA) + c.urlEnd + "\r\n").toStdString());
        EXPECT_EQ(drags[0].text, c.text);
        EXPECT_EQ(drags[0].supported, Qt::CopyAction);
        EXPECT_EQ(drags[0].proposed, Qt::CopyAction);
        EXPECT_EQ(w->File1->fileName(), c.bytes);
        // The press selected the entry as a click does: its exact bytes were played.
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back(), bytesOf(music) + "/" + c.bytes);
    }
}

TEST_F(WindowTransferTest, APressThatBecomesADragSelectsNoMoreThanAClick) {
    auto w = start();
    // A hidden list ignores mouse moves; a shown one sweeps its selection along with them.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QPoint a = centreOf(*w, "a.wav");
    const QPoint b = centreOf(*w, "b.wav");
    const QPoint bad = centreOf(*w, "bad.wav");
    ModalAnswerer answerer({});  // bad.wav is not a wave file; its message box is dismissed

    // A plain click: one Click, one play.
    pressMoveRelease(*w, a, {});
    ASSERT_TRUE(loadFinished(*w));
    EXPECT_EQ(events, std::vector<std::string>{"File1 Click"});
    EXPECT_EQ(plays.size(), 1u);
    EXPECT_EQ(w->sLastFile, (music + "/a.wav").toStdString());

    // A drag from b over other entries: b is clicked once; the entries passed over are not.
    forgetEvents();
    pressMoveRelease(*w, b, {b + QPoint(0, 3), bad, a});
    ASSERT_TRUE(loadFinished(*w));
    EXPECT_EQ(events, std::vector<std::string>{"File1 Click"});
    EXPECT_EQ(plays, std::vector<std::string>{(music + "/b.wav").toStdString()});
    EXPECT_EQ(w->File1->fileName(), "b.wav");
    EXPECT_EQ(w->sLastFile, (music + "/b.wav").toStdString());
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_EQ(answerer.count(), 0);

    // Dragging the entry already selected clicks nothing.
    forgetEvents();
    pressMoveRelease(*w, b, {bad});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(plays.empty());
    EXPECT_EQ(drags.size(), 2u);

    // A move shorter than the drag distance, even onto the next entry, neither drags nor
    // sweeps the selection along.
    forgetEvents();
    const QRect aRect = w->File1->visualItemRect(w->File1->findItems("a.wav", Qt::MatchExactly)[0]);
    const QPoint aBottom(aRect.center().x(), aRect.bottom());
    const QPoint belowA = aBottom + QPoint(0, 2);
    ASSERT_LT((belowA - aBottom).manhattanLength(), QApplication::startDragDistance());
    ASSERT_NE(w->File1->itemAt(belowA), w->File1->itemAt(aBottom));
    pressMoveRelease(*w, aBottom, {belowA});
    EXPECT_EQ(events, std::vector<std::string>{"File1 Click"});
    EXPECT_EQ(w->File1->fileName(), "a.wav");
    EXPECT_EQ(drags.size(), 2u);
}

}  // namespace
}  // namespace tonelark
