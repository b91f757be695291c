#include "SampleBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tonelark {
namespace {

bool allZero(const SampleBlock& block) {
    return std::all_of(block.data(), block.data() + block.size(),
                       [](std::uint8_t b) { return b == 0; });
}

TEST(SampleBlock, StartsEmpty) {
    const SampleBlock block;
    EXPECT_FALSE(block.holdsBlock());
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(block.size(), 0u);
}

TEST(SampleBlock, GivesZeroFilledBlocksOfExactlyTheSizeAsked) {
    // Around the size where blocks move from the heap to their own mapping.
    const std::size_t sizes[] = {0, 1, 7, 4096, (2u << 20) - 1, 2u << 20, (2u << 20) + 1, 5u << 20};
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        SampleBlock block;
        // Dirty the memory a previous block had, so zeros are not there by luck.
        ASSERT_TRUE(block.allocate(size));
        std::fill(block.data(), block.data() + size, 0xAB);
        ASSERT_TRUE(block.allocate(size));
        EXPECT_TRUE(block.holdsBlock());
        EXPECT_EQ(block.size(), size);
        EXPECT_TRUE(allZero(block));
        if (size > 0) {
            block.data()[size - 1] = 1;  // the last byte is writable
            EXPECT_EQ(block.data()[size - 1], 1);
        }
    }
}

TEST(SampleBlock, ReleaseAndSwap) {
    SampleBlock a;
    SampleBlock b;
    ASSERT_TRUE(a.allocate(10));
    ASSERT_TRUE(b.allocate(3u << 20));
    std::uint8_t* const aData = a.data();
    std::uint8_t* const bData = b.data();
    a.swap(b);
    EXPECT_EQ(a.data(), bData);
    EXPECT_EQ(a.size(), 3u << 20);
    EXPECT_EQ(b.data(), aData);
    EXPECT_EQ(b.size(), 10u);
    a.release();
    EXPECT_FALSE(a.holdsBlock());
    EXPECT_EQ(a.size(), 0u);
    a.release();  // releasing nothing is harmless
    EXPECT_TRUE(b.holdsBlock());
}

TEST(SampleBlock, ASizeThatCannotBeHadFailsAndHoldsNothing) {
    SampleBlock block;
    ASSERT_TRUE(block.allocate(16));
    EXPECT_FALSE(block.allocate(std::numeric_limits<std::size_t>::max()));
    EXPECT_FALSE(block.holdsBlock());
    EXPECT_EQ(block.size(), 0u);
    EXPECT_FALSE(block.allocate(std::numeric_limits<std::size_t>::max() / 2));
    EXPECT_FALSE(block.holdsBlock());
}

}  // namespace
}  // namespace tonelark
