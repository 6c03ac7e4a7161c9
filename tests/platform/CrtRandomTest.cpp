/*
 * Pins the seeded generator's first five values; the first is (123 * 214013 + 2531011) >> 16 =
 * 440.
 */
#include "platform/CrtRandom.h"

#include <gtest/gtest.h>

TEST(CrtRandom, SequenceAfterSeed123MatchesTheMicrosoftRuntime) {
    platform::CrtSrand(123);
    // state = state * 214013 + 2531011; value = (state >> 16) & 0x7FFF
    const int expected[] = {440, 19053, 23075, 13104, 32363};
    for (int e : expected) EXPECT_EQ(platform::CrtRand(), e);
}
