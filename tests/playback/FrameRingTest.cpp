/*
 * Checks FrameRing, a fixed-capacity ring of interleaved frames set up by reset(frames, channels).
 * push and pop return how many frames they actually moved, which is fewer than asked once the ring
 * is full or empty. The tests check order across the wrap point, clear, and one producer thread
 * with one consumer thread.
 */
#include "playback/FrameRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tonelark {
namespace {

TEST(FrameRingTest, KeepsFrameOrderAcrossTheWrap) {
    FrameRing ring;
    ring.reset(5, 2);
    const std::vector<float> in = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<float> out(12);
    EXPECT_EQ(ring.push(in.data(), 3), 3u);
    EXPECT_EQ(ring.pop(out.data(), 2), 2u);  // read and write now stand at 2 and 3 of 5
    // One frame was stored before this push, so these four fill the ring to its capacity of 5,
    // wrapping past the end.
    EXPECT_EQ(ring.push(in.data(), 4), 4u);  // wraps
    EXPECT_EQ(ring.freeFrames(), 0u);
    EXPECT_EQ(ring.push(in.data(), 1), 0u);
    // Only 5 frames are stored, so 5 come out: the one left from the first push (5, 6), then the
    // four from the wrapped push. The last two slots of `out` are never written and keep their
    // zeros.
    EXPECT_EQ(ring.pop(out.data(), 6), 5u);
    EXPECT_EQ(out, (std::vector<float>{5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    EXPECT_EQ(ring.storedFrames(), 0u);
    EXPECT_EQ(ring.pop(out.data(), 1), 0u);
}

TEST(FrameRingTest, ClearEmptiesIt) {
    FrameRing ring;
    ring.reset(4, 1);
    const float in[] = {1, 2, 3};
    ring.push(in, 3);
    ring.clear();
    EXPECT_EQ(ring.storedFrames(), 0u);
    EXPECT_EQ(ring.freeFrames(), 4u);
}

TEST(FrameRingTest, OneProducerAndOneConsumerPassEveryFrameInOrder) {
    FrameRing ring;
    // A capacity of 64 against 20000 frames means the ring wraps about 312 times and the producer
    // often finds it full.
    ring.reset(64, 1);
    constexpr int kFrames = 20000;
    std::thread producer([&ring] {
        for (int next = 0; next < kFrames;) {
            const float value = static_cast<float>(next);
            if (ring.push(&value, 1) == 1)
                ++next;
            else
                std::this_thread::yield();
        }
    });
    int expected = 0;
    bool inOrder = true;
    while (expected < kFrames) {
        float values[16];
        const std::size_t got = ring.pop(values, 16);
        if (got == 0) std::this_thread::yield();
        for (std::size_t i = 0; i < got; ++i)
            inOrder &= values[i] == static_cast<float>(expected++);
    }
    producer.join();
    EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace tonelark
