#include "platform/Clock.h"
#include "platform/RuntimeModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace {

using namespace platform;

TEST(Clock, SteppedClockWrapsAt32BitsAndDrivesTheShorthands) {
    SteppedClock clock(0xFFFFFF00u, 1000);
    ScopedClock scope(clock);
    const std::uint32_t start = GetTickCountMs();
    struct Step {
        std::uint32_t advance, ticks, elapsed;
    };
    const Step steps[] = {
        {0x80, 0xFFFFFF80u, 0x80},
        {0x7F, 0xFFFFFFFFu, 0xFF},
        {0x01, 0x00000000u, 0x100}, // the wrap
        {0x2000, 0x00002000u, 0x2100},
    };
    for (const Step& s : steps) {
        SleepMs(s.advance); // sleeping advances the stepped clock, nothing waits
        EXPECT_EQ(GetTickCountMs(), s.ticks);
        EXPECT_EQ(GetTickCountMs() - start, s.elapsed); // unsigned differences survive the wrap
    }
    EXPECT_EQ(clock.PerfFrequency(), 1000000u);
    EXPECT_EQ(clock.PerfCounter(), 0x2100u * 1000u);
    EXPECT_EQ(clock.WallTime(), 1000 + 0x2100 / 1000);
    clock.SetTicks(5);
    EXPECT_EQ(Clock().TickCount(), 5u);
}

TEST(Clock, ScopedClocksNestAndRestoreTheRealClock) {
    IClock* real = &Clock();
    SteppedClock outer(100), inner(200);
    {
        ScopedClock a(outer);
        EXPECT_EQ(GetTickCountMs(), 100u);
        {
            ScopedClock b(inner);
            EXPECT_EQ(GetTickCountMs(), 200u);
        }
        EXPECT_EQ(&Clock(), &outer);
    }
    EXPECT_EQ(&Clock(), real);
    SetClock(&outer);
    SetClock(nullptr);
    EXPECT_EQ(&Clock(), real);
    EXPECT_GT(Clock().PerfFrequency(), 0u);
    const std::uint64_t a = Clock().PerfCounter();
    EXPECT_GE(Clock().PerfCounter(), a);
}

TEST(Clock, AWorkerWaitEndsWhenTheSteppedClockHasMovedOrWhenStopped) {
    SteppedClock clock(1000);
    ScopedClock scope(clock);
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::atomic<int> answer{-1};
    std::atomic<bool> waiting{false};
    std::thread waiter([&] {
        std::unique_lock<std::mutex> lock(mutex);
        answer = WaitOnClock(wake, lock, 100,
                             [&] {
                                 waiting = true; // the wait has taken its start time
                                 return stop;
                             })
                     ? 1
                     : 0;
    });
    while (!waiting) std::this_thread::yield();
    clock.Advance(60);
    EXPECT_EQ(answer, -1); // 60 ms are not enough
    clock.Advance(40);     // 100 ms of the clock have passed: the wait ends without a stop
    waiter.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(GetTickCountMs(), 1100u); // the wait itself moved nothing

    answer = -1;
    std::thread stopped([&] {
        std::unique_lock<std::mutex> lock(mutex);
        answer = WaitOnClock(wake, lock, 100, [&] { return stop; }) ? 1 : 0;
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    wake.notify_all();
    stopped.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(GetTickCountMs(), 1100u);
}

// A module carries its own copy of the platform library; the host's stepped clock must still reach it,
// or whatever the module times (fades, flashing, idle caches) runs on the real clock and a scenario's
// pictures change with the machine's load.
TEST(Clock, AModuleLoadedByTheProgramReadsAndMovesTheProgramsClock) {
    std::string error;
    ModuleHandle module = OpenModule(ZOR_TEST_MODULE, &error);
    ASSERT_NE(module, nullptr) << error;
    auto ticks = reinterpret_cast<std::uint32_t (*)()>(FindModuleSymbol(module, "ZorTestModuleTicks"));
    auto sleep = reinterpret_cast<void (*)(std::uint32_t)>(FindModuleSymbol(module, "ZorTestModuleSleep"));
    ASSERT_TRUE(ticks && sleep);
    {
        SteppedClock clock(5000);
        ScopedClock scope(clock);
        EXPECT_EQ(ticks(), 5000u);
        sleep(250); // the module's pause moves the program's clock
        EXPECT_EQ(GetTickCountMs(), 5250u);
        clock.Advance(10);
        EXPECT_EQ(ticks(), 5260u);
    }
    // With the stepped clock gone both read the real clock again.
    const std::uint32_t real = GetTickCountMs();
    EXPECT_LT(ticks() - real, 60000u);
    CloseModule(module);
}

} // namespace
