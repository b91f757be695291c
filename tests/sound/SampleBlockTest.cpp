#include "sound/SampleBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "support/ResidentMemory.h"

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
    // Around the size where blocks move from the heap to pages of their own, and around
    // the huge-page size those pages are mapped in.
    constexpr std::size_t paged = ZeroPages::kPagedFrom;
    const std::size_t sizes[] = {0,     1,         7,        4096,           paged - 1,
                                 paged, paged + 1, 2u << 20, (2u << 20) + 1, 5u << 20};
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

TEST(SampleBlock, AHugeBlockTakesMemoryOnlyForTheBytesWritten) {
    const std::int64_t before = test::residentBytes();
    if (before < 0) GTEST_SKIP() << "no /proc/self/statm to read the resident memory from";
    constexpr std::size_t kDeclared = std::size_t{1} << 30;
    SampleBlock block;
    ASSERT_TRUE(block.allocate(kDeclared));
    EXPECT_EQ(block.filled(), kDeclared);
    // What a short file leaves: its few bytes at the start, zeros everywhere else. Even a
    // read can take a page (a huge one, at worst) on systems without a shared zero page,
    // so only a few places are looked at.
    std::fill(block.data(), block.data() + 100, 0x5A);
    block.markFilled(100);
    EXPECT_EQ(block.filled(), 100u);
    EXPECT_EQ(block.data()[99], 0x5A);
    EXPECT_EQ(block.data()[100], 0);
    EXPECT_EQ(block.data()[kDeclared / 2], 0);
    EXPECT_EQ(block.data()[kDeclared - 1], 0);
    // 1 GiB declared, a few pages touched: the rise stays far below the declared size.
    EXPECT_LT(test::residentBytes() - before, 64 * test::kMiB);
}

TEST(SampleBlock, TheFilledPartNeverExceedsTheBlock) {
    SampleBlock block;
    EXPECT_EQ(block.filled(), 0u);
    ASSERT_TRUE(block.allocate(10));
    block.markFilled(11);
    EXPECT_EQ(block.filled(), 10u);
    SampleBlock other;
    ASSERT_TRUE(other.allocate(5));
    other.markFilled(2);
    block.swap(other);
    EXPECT_EQ(block.filled(), 2u);
    EXPECT_EQ(other.filled(), 10u);
    block.release();
    EXPECT_EQ(block.filled(), 0u);
    ASSERT_TRUE(block.allocate(7));  // a new block counts as filled until told otherwise
    EXPECT_EQ(block.filled(), 7u);
}

}  // namespace
}  // namespace tonelark
