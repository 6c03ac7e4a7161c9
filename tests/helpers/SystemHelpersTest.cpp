/*
 * Exercises the small system helpers: random numbers, level tables, colours, text comparison,
 * timing, environment, locks, threads, shell calls and item accessors. The tests replace outside
 * influences with controlled ones: a fixed seed for the generator, a stepped clock for time and
 * sinks for the shell and taskbar. Seeds, sinks and handlers are process-wide, so a test seeds
 * before it draws and unsets its sinks before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/Clock.h"
#include "platform/CrtRandom.h"
#include "platform/SystemSinks.h"
#include "services/system/ClockHelpers.h"
#include "services/system/ColorHelpers.h"
#include "services/system/LevelTables.h"
#include "services/system/PerfTimer.h"
#include "services/system/RandomNumbers.h"
#include "services/system/RecordAccessors.h"
#include "datalayer/ItemTemplate.h"
#include "services/system/ShellHelpers.h"
#include "services/system/TextCompare.h"
#include "services/system/ThreadHelpers.h"

namespace {

TEST(RandomNumbersTest, RangesAndTheEmptyRangeGuard) {
    platform::CrtSrand(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomRange(5, 5, false), 5);
        const int r = RandomRange(-3, 4, false);
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 4);
        // b = a - 1: no division, the value is a or b.
        const int empty = RandomRange(0, -1, false);
        EXPECT_TRUE(empty == 0 || empty == -1);
        const int same = RandomInt(0, -1);
        EXPECT_TRUE(same == 0 || same == -1);
        // From lowest to highest there are 2^32 values, which is 0 in 32 bits, so this lands in
        // the same guard as an empty range and yields one of the ends. The minimum is written as a
        // subtraction because 2147483648 does not fit an int literal.
        const int wide = RandomInt(-2147483647 - 1, 2147483647); // the count wraps to 0
        EXPECT_TRUE(wide == -2147483647 - 1 || wide == 2147483647);
    }
    // Same generator, same sequence: 41 is the runtime's first value after seed 1.
    platform::CrtSrand(1);
    // With 100 values in the range, 41 % 100 stays 41. The seed is set again before the second
    // call so that both functions consume the same first value.
    EXPECT_EQ(RandomInt(0, 99), 41);
    platform::CrtSrand(1);
    EXPECT_EQ(RandomRange(0, 99, false), 41);
}

TEST(RandomNumbersTest, RandomFloatStaysInsideItsRange) {
    platform::CrtSrand(3);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 200000; ++i) {
        const float v = RandomFloat(2.0f, 4.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Beyond staying in range, 200000 draws must come within 0.001 of both ends, so a generator
    // that covers just part of the range fails.
    EXPECT_GE(lowest, 2.0f);
    EXPECT_LE(highest, 4.0f);
    EXPECT_LT(lowest, 2.001f);
    EXPECT_GT(highest, 3.999f);
}

TEST(SystemHelpersTest, LevelTablesAndColours) {
    struct Case {
        int level;
        float rate;
        int points;
        int cost;
    };
    // Level 11 is the last row. Past it, and below 0, the rate and points stay at the top row's
    // 0.42 and 85 while the cost drops to 0.
    const Case cases[] = {{0, 0.0f, 0, 0},        {1, 0.0f, 0, 0},    {2, 0.036f, 1, 3000},
                          {11, 0.42f, 85, 50000}, {12, 0.42f, 85, 0}, {-1, 0.42f, 85, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetLevelBonusRate(c.level), c.rate) << c.level;
        EXPECT_EQ(GetLevelBonusPoints(c.level), c.points) << c.level;
        EXPECT_EQ(GetLevelSilverCost(c.level), c.cost) << c.level;
    }
    float colour[3];
    // The outer channels have five bits and the middle one six: 31 * 8 = 248 and 63 * 4 = 252, so
    // white does not reach 255.
    Rgb565ToColor(0xFFFF, colour);
    EXPECT_EQ(colour[0], 248.0f);
    EXPECT_EQ(colour[1], 252.0f);
    EXPECT_EQ(colour[2], 248.0f);
    // The fields hold 1, 2 and 1, giving 1 * 8, 2 * 4 and 1 * 8.
    Rgb565ToColor(0x0841, colour); // the lowest bit of each channel
    EXPECT_EQ(colour[0], 8.0f);
    EXPECT_EQ(colour[1], 8.0f);
    EXPECT_EQ(colour[2], 8.0f);
}

TEST(SystemHelpersTest, CompareTextsByGbkBytes) {
    struct Case {
        std::wstring a, b;
        int expected;
    };
    // The result is 1 for equal, 0 when the first text sorts lower and 2 when it sorts higher, not
    // the usual negative, zero and positive.
    const Case cases[] = {
        {L"abc", L"abc", 1},
        {L"abc", L"abd", 0},
        {L"b", L"ab", 2},
        {L"ab", L"abc", 0},
        {L"B", L"a", 0},                       // no case folding
        {L"\u5F20\u4E09", L"\u674E\u56DB", 2}, // zhang after li, as pinyin sorts them
        {L"", L"", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareTextW(c.a, c.b), c.expected);
    EXPECT_EQ(CompareTextA("\xD5\xC5", "\xC0\xEE"), 2);
    EXPECT_EQ(CompareTextA("a", "a"), 1);
    EXPECT_EQ(CompareTextA(nullptr, "a"), 2);
}

TEST(SystemHelpersTest, PerfTimerAndSecondsFollowTheClock) {
    platform::SteppedClock clock(2500);
    // Declared after the clock, so it is destroyed first and the clock outlives its use.
    platform::ScopedClock scoped(clock);
    // 0.001f widened to double is slightly above 0.001, so the expected value repeats the float
    // factor; a plain 2.5 would not match.
    EXPECT_DOUBLE_EQ(GetTimeSeconds(), 2500.0 * static_cast<double>(0.001f));

    PerfTimer timer;
    timer.Start(1000);
    clock.Advance(400);
    EXPECT_EQ(timer.GetElapsedMs(), 400);
    EXPECT_EQ(timer.GetRemainingMs(), 600);
    clock.Advance(599);
    EXPECT_EQ(timer.GetRemainingMs(), 1);
    clock.Advance(1);
    EXPECT_EQ(timer.GetRemainingMs(), 0);
    clock.Advance(5000);
    EXPECT_EQ(timer.GetRemainingMs(), 0);
    // The 1000 ms period is kept and counting begins again from the current tick.
    timer.Restart();
    EXPECT_EQ(timer.GetRemainingMs(), 1000);
}

TEST(SystemHelpersTest, EnvironmentLocksAndThreads) {
    ASSERT_TRUE(SetEnvVar("ZOR_SERVICES1_TEST", "value"));
    char buffer[16];
    EXPECT_EQ(GetEnvVar("ZOR_SERVICES1_TEST", buffer, sizeof(buffer)), 5u);
    EXPECT_STREQ(buffer, "value");
    // The text needs five characters and a terminator. A result not below the buffer size
    // therefore means the text did not fit.
    EXPECT_EQ(GetEnvVar("ZOR_SERVICES1_TEST", buffer, 5), 6u); // too small: the size needed
    EXPECT_EQ(GetEnvVar("ZOR_SERVICES1_UNSET", buffer, sizeof(buffer)), 0u);

    CriticalLock* lock = NewLock();
    ASSERT_NE(lock, nullptr);
    EnterLock(lock);
    EnterLock(lock); // recursive
    EXPECT_EQ(LeaveLock(lock), 0);
    EXPECT_EQ(LeaveLock(lock), 0);
    DeleteLock(lock);

    static std::atomic<int> ran{0};
    static int five = 5;
    auto thread = RunThread(
        [](void* p) -> std::uint32_t {
            ran = *static_cast<int*>(p);
            return 9;
        },
        &five);
    ASSERT_NE(thread, nullptr);
    // Joining first makes both the stored value and the exit code final before they are read.
    thread->Join();
    EXPECT_EQ(ran.load(), 5);
    EXPECT_EQ(thread->ExitCode(), 9u);
}

TEST(SystemHelpersTest, ShellOpenAndTaskbarGoThroughTheHostSinks) {
    std::string opened;
    // The sink captures a local string by reference, so it has to be unset before this test
    // returns.
    platform::SetShellOpenSink([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_GT(ShellOpen("https://example.org/a"), 32);
    EXPECT_EQ(opened, "https://example.org/a");
    // Cleared so that the later emptiness check proves the two refused targets never reached the
    // sink.
    opened.clear();
    EXPECT_LE(ShellOpen("C:\\Windows\\notepad.exe"), 32);
    EXPECT_LE(ShellOpen("file:///etc/passwd"), 32);
    EXPECT_TRUE(opened.empty());
    platform::SetShellOpenSink(nullptr);

    EXPECT_EQ(FlashTaskbarButton(nullptr), 0);
    unsigned seen[3] = {};
    SetTaskbarFlashHandler([&](void*, unsigned flags, unsigned count, unsigned interval) {
        seen[0] = flags;
        seen[1] = count;
        seen[2] = interval;
        return 1;
    });
    int window = 0;
    EXPECT_EQ(FlashTaskbarButton(&window), 1);
    EXPECT_EQ(seen[0], 14u);
    EXPECT_EQ(seen[1], 3u);
    EXPECT_EQ(seen[2], 500u);
    SetTaskbarFlashHandler(nullptr);
}

TEST(SystemHelpersTest, ItemPairAccessors) {
    ItemTemplate item;
    item.pairValues = {11, 22, 33};
    item.pairRates = {0.5f, 1.5f, 2.5f};
    EXPECT_EQ(GetItemPairValue(&item, 1), 22);
    EXPECT_FLOAT_EQ(GetItemPairRate(&item, 2), 2.5f);
    EXPECT_EQ(GetItemPairValue(&item, 0x100), 11); // only the low 8 bits count
    EXPECT_EQ(GetItemPairValue(&item, 3), 0);
    EXPECT_EQ(GetItemPairValue(nullptr, 0), 0);
    EXPECT_FLOAT_EQ(GetItemPairRate(nullptr, 0), 0.0f);
}

} // namespace
