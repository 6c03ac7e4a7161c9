/*
 * Checks two independent helpers: a pool that hands out equal-sized elements from larger blocks,
 * and the Ranmar random number generator. The pool tests follow the block, element and free counts
 * through taking, returning, growing and freeing. The generator tests compare its output with
 * published values and show that seeding from the clock matches a direct seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/Clock.h"
#include "services/crypto/FixedSizePool.h"
#include "services/crypto/Ranmar.h"

namespace {

TEST(FixedSizePool, ElementSizes) {
    // Sizes are rounded up to a multiple of 4 and are at least 4, so 0 gives 4, 5 gives 8 and 13
    // gives 16. Init alone allocates no block.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 8}, {6, 8}, {13, 16}};
    for (const auto& c : cases) {
        FixedSizePool pool;
        pool.Init(c.first, 3);
        EXPECT_EQ(pool.RequestedSize(), c.first);
        EXPECT_EQ(pool.ElementSize(), c.second) << c.first;
        EXPECT_EQ(pool.BlockCount(), 0u);
        EXPECT_EQ(pool.ElementCount(), 0u);
    }
}

TEST(FixedSizePool, TakesTheLastElementOfTheNewestBlockFirstAndGrowsWhenEmpty) {
    FixedSizePool pool;
    // Elements of 6 bytes take 8 each. The pool starts with a block of 3 and later grows by 2 at a
    // time.
    pool.InitAndGrow(6, 2, 3);
    EXPECT_EQ(pool.BlockCount(), 1u);
    EXPECT_EQ(pool.ElementCount(), 3u);

    auto* a = static_cast<std::uint8_t*>(pool.Take());
    auto* b = static_cast<std::uint8_t*>(pool.Take());
    auto* c = static_cast<std::uint8_t*>(pool.Take());
    // Address order within the block, taken from the end.
    EXPECT_EQ(b, a - 8);
    EXPECT_EQ(c, b - 8);
    // The third take reaches the lowest address, the start of the block's elements, which must be
    // aligned to 16.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % 16, 0u);

    // Empty: the next take grows by the grow count.
    auto* d = static_cast<std::uint8_t*>(pool.Take());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(pool.ElementCount(), 5u);
    // The 3 first elements and the 2 new ones make 5, and four are in use.
    EXPECT_EQ(pool.FreeCount(), 1u);

    // A returned element is the next one taken.
    pool.Return(b);
    EXPECT_EQ(pool.Take(), b);

    // Growing by 0 counts as a success but adds no block.
    EXPECT_EQ(pool.Grow(0), 1);
    EXPECT_EQ(pool.BlockCount(), 2u);

    pool.FreeAll();
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_EQ(pool.ElementCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 0u);

    // A pool whose grow count is 0 has nothing to give once empty.
    FixedSizePool fixed;
    fixed.InitAndGrow(4, 0, 1);
    EXPECT_NE(fixed.Take(), nullptr);
    EXPECT_EQ(fixed.Take(), nullptr);
}

TEST(FixedSizePool, RefusesAnImpossibleBlock) {
    FixedSizePool pool;
    pool.Init(1024, 1);
    // This count times 1024 bytes is about twice what size_t can hold, so the size must be refused
    // rather than wrap round.
    EXPECT_EQ(pool.Grow(SIZE_MAX / 512), 0);
    EXPECT_EQ(pool.BlockCount(), 0u);
}

TEST(Ranmar, PublishedValuesAfterTheStandardSeed) {
    Ranmar generator;
    generator.Seed(1802, 9373);
    for (int i = 0; i < 20000; ++i) generator.Uniform();
    const double expected[] = {6533892.0, 14220222.0, 7275067.0, 6172232.0, 8354498.0, 10633180.0};
    for (double e : expected) {
        // The generator's values are multiples of 1 / 2^24, so scaling by 4096 * 4096 gives whole
        // numbers that can be compared exactly.
        EXPECT_EQ(static_cast<double>(generator.Uniform()) * 4096.0 * 4096.0, e);
    }
}

TEST(Ranmar, ClockSeedAndBelow) {
    // The clock value is split by 31329: 156722 leaves a remainder of 77 and a quotient of 5, the
    // two seeds passed to the direct generator below.
    platform::SteppedClock clock(0, 31329 * 5 + 77);
    platform::ScopedClock scoped(clock);
    Ranmar fromClock;
    fromClock.SeedFromClock();
    Ranmar direct;
    direct.Seed(77, 5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const float u = fromClock.Uniform();
        EXPECT_EQ(u, direct.Uniform());
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        // Below uses up one value of its generator, so the line after it draws one from the other
        // to keep both in step.
        const int below = direct.Below(6);
        EXPECT_EQ(below, static_cast<int>(fromClock.Uniform() * 6.0f));
        seen.insert(below);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

} // namespace
