/*
 * Tests the scroll-bar adapter with two real horizontal QScrollBars and a DisplayRange whose draw
 * callback logs both bar values and the store's end frame at the moment of each draw. The fixture
 * wires the adapter to the range once, so every test starts connected. Tests move the bars either
 * through the adapter's setters or straight through QScrollBar, as a user's drag or step would,
 * and then count and inspect the logged draws. The checks cover the bars' set-up, clamping, a
 * correction that runs nested inside setValue, steps, draws on a reset, and connections that end
 * with the adapter.
 */
#include "display/ScrollBarRangeBars.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayRange.h"

namespace tonelark {
namespace {

// Two real scroll bars wired to a display range as the main window wires them.
class ScrollBarRangeBarsTest : public ::testing::Test {
  protected:
    // The constructor body runs after every member below is built, so the range already holds its
    // draw callback when the bars are connected to it.
    ScrollBarRangeBarsTest() { bars.connectTo(range); }

    QScrollBar startBar{Qt::Horizontal};
    QScrollBar endBar{Qt::Horizontal};
    // Members are built in declaration order, so both bars exist before the adapter takes their
    // addresses.
    ScrollBarRangeBars bars{&startBar, &endBar};
    SampleStore store;
    struct Draw {
        int start;
        int end;
        std::int32_t endFrame;
    };
    std::vector<Draw> draws;
    // The range takes the store and the bars by reference, so both must be declared above it. The
    // lambda captures this and logs the values as they stand during each draw.
    DisplayRange range{store, bars, [this] {
                           draws.push_back({startBar.value(), endBar.value(), store.lEndFrame});
                       }};
};

TEST_F(ScrollBarRangeBarsTest, SetsTheBarsUpAsRangeBars) {
    for (QScrollBar* bar : {&startBar, &endBar}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 32767);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
        EXPECT_EQ(bar->value(), 0);
    }
    // Setting up the bars raises no draw, even though it sets their range and steps.
    EXPECT_TRUE(draws.empty());
}

TEST_F(ScrollBarRangeBarsTest, SettingClampsToTheBarsRange) {
    bars.setEndPosition(40000);
    EXPECT_EQ(bars.endPosition(), 32767);
    bars.setStartPosition(-1);
    EXPECT_EQ(bars.startPosition(), 0);
    bars.setStartPosition(32767);
    // With the end bar already at 32767, a start of 32767 would meet the end, so the range moves
    // the start back by one.
    EXPECT_EQ(bars.startPosition(), 32766) << "corrected to one before the end";
}

TEST_F(ScrollBarRangeBarsTest, TheCorrectionRunsNestedInsideSetValue) {
    store.lTotalFrames = 1000;
    bars.setEndPosition(1000);
    draws.clear();
    QSignalSpy spy(&startBar, &QScrollBar::valueChanged);

    // A start of 1000 equals the end. The range's handler corrects the start bar to 999 while the
    // valueChanged for 1000 is still being delivered.
    startBar.setValue(1000);  // as a drag onto the end bar would

    EXPECT_EQ(startBar.value(), 999);
    ASSERT_EQ(draws.size(), 2u) << "both draws ran before setValue returned";
    // The spy hears each change after the handler: the correction to 999 finished
    // inside the notification of 1000.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 999);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1000);
    // Each logged draw shows the final state: start 999 and end 1000.
    for (const Draw& draw : draws) {
        EXPECT_EQ(draw.start, 999);
        EXPECT_EQ(draw.end, 1000);
    }
}

TEST_F(ScrollBarRangeBarsTest, AStepOfTheBarDrawsOnceAndTheSameValueNotAtAll) {
    bars.setEndPosition(1000);
    draws.clear();
    // Single step and page step are both 1, so each action moves the bar by one: 1000, then 999,
    // then 998, with one draw per move.
    endBar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(endBar.value(), 999);
    endBar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(endBar.value(), 998);
    EXPECT_EQ(draws.size(), 2u);
    // Setting the value the bar already holds raises no valueChanged, so the log stays at two
    // draws.
    bars.setEndPosition(998);
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(ScrollBarRangeBarsTest, ResetDrawCounts) {
    store.lTotalFrames = 800;
    // Mimics a file load: ResetRange, then the caller's own draw, which is appended by hand.
    auto load = [&] {
        draws.clear();
        range.ResetRange();
        draws.push_back({startBar.value(), endBar.value(), store.lEndFrame});  // the caller's
    };

    load();
    // On the first load the end bar moves from 0 and draws once; the caller's draw makes two.
    EXPECT_EQ(draws.size(), 2u) << "first load";
    load();
    // The bars already sit where the reset puts them, so only the caller's draw remains.
    EXPECT_EQ(draws.size(), 1u) << "later load, bars untouched";

    startBar.setValue(250);
    endBar.setValue(750);
    // The reset moves both bars back, and each move draws once. Adding the caller's draw gives
    // three.
    load();
    ASSERT_EQ(draws.size(), 3u) << "after both bars moved";
    EXPECT_EQ(draws[0].endFrame, 600) << "the start bar's handler saw the old end";
    EXPECT_EQ(draws[1].endFrame, 800);
    EXPECT_EQ(draws[2].endFrame, 800);
}

TEST(ScrollBarRangeBarsLifetimeTest, ConnectionsEndWithTheAdapter) {
    QScrollBar startBar(Qt::Horizontal);
    QScrollBar endBar(Qt::Horizontal);
    SampleStore store;
    int draws = 0;
    // The adapter is on the heap so that it can be destroyed while the bars and the range live on.
    auto bars = std::make_unique<ScrollBarRangeBars>(&startBar, &endBar);
    DisplayRange range(store, *bars, [&] { ++draws; });
    bars->connectTo(range);
    endBar.setValue(10);
    EXPECT_EQ(draws, 1);
    bars->connectTo(range);  // connecting again replaces, never doubles
    endBar.setValue(20);
    EXPECT_EQ(draws, 2);

    // Once the adapter is gone, moving the end bar no longer reaches the range, so the count stays
    // at 2.
    bars.reset();
    endBar.setValue(30);
    EXPECT_EQ(draws, 2);
}

}  // namespace
}  // namespace tonelark
