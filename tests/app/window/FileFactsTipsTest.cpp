#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>

#include "../transfer/WindowTransferTest.h"
#include "app/window/FileFactsTips.h"

namespace tonelark {
namespace {

// Tips fade out: wait until one is gone, so the next case starts with none.
void hideTip() {
    QToolTip::hideText();
    ASSERT_TRUE(eventually([] { return !QToolTip::isVisible(); }));
}

void askForTip(frmPlay& w, QPoint at) {
    QWidget* viewport = w.File1->viewport();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
}

TEST_F(WindowTransferTest, HoveringAnEntryShowsItsFacts) {
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Below the entries there is nothing to tell, and nothing is read.
    askForTip(*w, QPoint(5, w->File1->viewport()->height() - 2));
    EXPECT_FALSE(QToolTip::isVisible());

    struct Case {
        const char* entry;
        const char* facts;
    };
    const Case cases[] = {
        {"a.wav", "8000 Hz, 16-bit, stereo, 0:00.025, 844 bytes"},
        {"bad.wav", "not a WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        askForTip(*w, centreOf(*w, c.entry));
        EXPECT_TRUE(eventually([&] {
            return QToolTip::isVisible() && QToolTip::text() == c.facts;
        })) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
    EXPECT_TRUE(plays.empty());  // looking is not selecting
}

TEST_F(WindowTransferTest, AHungFileSystemNeverBlocksTheWindow) {
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_FALSE(QToolTip::isVisible());
    // A file system that answers only when the test lets it.
    auto answer = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = answer->get_future().share();
    auto asked = std::make_shared<std::vector<QByteArray>>();
    auto askedLock = std::make_shared<std::mutex>();
    w->File1->findChild<FileFactsTips*>()->setDescribe(
        [released, asked, askedLock](const QByteArray& path) {
            {
                const std::lock_guard<std::mutex> guard(*askedLock);
                asked->push_back(path);
            }
            released.wait();
            return QString::fromUtf8("facts of " + path);
        });
    auto askedSoFar = [&] {
        const std::lock_guard<std::mutex> guard(*askedLock);
        return *asked;
    };

    askForTip(*w, centreOf(*w, "a.wav"));  // returns although the reading hangs
    ASSERT_TRUE(eventually([&] { return askedSoFar().size() == 1; }));
    // The window goes on working meanwhile.
    w->File1->setCurrentRow(1);
    ASSERT_TRUE(loadFinished(*w));
    EXPECT_EQ(w->sLastFile, (music + "/b.wav").toStdString());
    EXPECT_TRUE(w->sampleStore().bLoaded);
    // Another entry asked for while the first still hangs waits for it.
    askForTip(*w, centreOf(*w, "b.wav"));
    QTest::qWait(20);
    EXPECT_EQ(askedSoFar().size(), 1u);
    EXPECT_FALSE(QToolTip::isVisible());

    // The file system answers: the first entry's facts are no longer wanted, the second's are.
    answer->set_value();
    const QByteArray b = QFile::encodeName(music + "/b.wav");
    EXPECT_TRUE(eventually([&] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("facts of " + b));
    EXPECT_EQ(askedSoFar(), (std::vector<QByteArray>{QFile::encodeName(music + "/a.wav"), b}));
    hideTip();
}

}  // namespace
}  // namespace tonelark
