#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"

namespace {

// Counts firings and runs an optional action inside the callback.
struct Owner {
    int fired = 0;
    std::vector<std::uint32_t> firedAt;
    std::function<void(IntervalTimer*)> action;
    void OnTimer(IntervalTimer* timer) {
        ++fired;
        firedAt.push_back(platform::GetTickCountMs());
        if (action) action(timer);
    }
};

std::unique_ptr<IntervalTimer> MakeTimer(Owner& owner, std::uint32_t periodMs, bool oneShot) {
    auto timer = std::make_unique<IntervalTimer>(MakeTimerCallback(&owner, &Owner::OnTimer), periodMs);
    timer->oneShot = oneShot;
    return timer;
}

class IntervalTimerTest : public ::testing::Test {
protected:
    explicit IntervalTimerTest(std::uint32_t start = 100000) : clock_(start), scoped_(clock_) {}

    // One frame of `stepMs` followed by a pass of the list.
    void Frame(std::uint32_t stepMs) {
        clock_.Advance(stepMs);
        list_.TickAll();
    }

    platform::SteppedClock clock_;
    platform::ScopedClock scoped_;
    IntervalTimerList list_;
};

TEST_F(IntervalTimerTest, OneShotFiresOnceOnlyAfterStrictlyMoreThanItsPeriod) {
    Owner owner;
    auto timer = MakeTimer(owner, 3000, true);
    EXPECT_FALSE(timer->active);
    list_.Add(timer.get());
    timer->Start(true);

    Frame(3000); // exactly the period: not yet
    EXPECT_EQ(owner.fired, 0);
    Frame(1);
    EXPECT_EQ(owner.fired, 1);
    EXPECT_FALSE(timer->active);
    Frame(10000);
    EXPECT_EQ(owner.fired, 1);

    timer->Start(true); // armed again
    Frame(3001);
    EXPECT_EQ(owner.fired, 2);
}

TEST_F(IntervalTimerTest, RepeatingTimerCatchesUpAfterAStallOneFiringPerFrame) {
    Owner owner;
    auto timer = MakeTimer(owner, 600000, false);
    list_.Add(timer.get());
    timer->Start(true);

    Frame(25 * 60 * 1000); // a 25-minute stall
    Frame(16);
    Frame(16);
    EXPECT_EQ(owner.fired, 2); // two consecutive frames, then back on schedule
    clock_.SetTicks(100000 + 1800000);
    list_.TickAll();
    EXPECT_EQ(owner.fired, 2);
    Frame(1);
    EXPECT_EQ(owner.fired, 3);
    EXPECT_TRUE(timer->active);
}

TEST_F(IntervalTimerTest, TimerWithoutCallbackStillAdvancesAndGoesInactive) {
    IntervalTimer timer(nullptr, 100);
    list_.Add(&timer);
    timer.Start(true);
    const std::uint32_t started = timer.lastTick;
    Frame(101);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(timer.lastTick, started + 100);
}

TEST_F(IntervalTimerTest, ElapsedAndSetPeriod) {
    IntervalTimer timer(nullptr, 100);
    timer.Start(true);
    clock_.Advance(40);
    EXPECT_EQ(timer.Elapsed(), 40u);
    timer.SetPeriod(500);
    EXPECT_EQ(timer.Elapsed(), 0u);
    EXPECT_EQ(timer.periodMs, 500u);
    EXPECT_TRUE(timer.active);                        // SetPeriod does not change it
    timer.lastTick = platform::GetTickCountMs() + 10; // ahead of the clock
    EXPECT_EQ(timer.Elapsed(), 0u);
}

class IntervalTimerWrapTest : public IntervalTimerTest {
protected:
    IntervalTimerWrapTest() : IntervalTimerTest(0xFFFFFF00u) {}
};

TEST_F(IntervalTimerWrapTest, TimersKeepFiringAcrossTheClockWrap) {
    Owner repeating, oneShot;
    auto every100 = MakeTimer(repeating, 100, false);
    auto once = MakeTimer(oneShot, 1000, true);
    list_.Add(every100.get());
    list_.Add(once.get());
    every100->Start(true);
    once->Start(true);

    for (int frame = 0; frame < 100; ++frame) Frame(20); // 2000 ms, across 2^32
    EXPECT_GE(repeating.fired, 19);
    EXPECT_LE(repeating.fired, 20);
    EXPECT_EQ(oneShot.fired, 1);
    ASSERT_FALSE(oneShot.firedAt.empty());
    EXPECT_EQ(oneShot.firedAt[0], 0xFFFFFF00u + 1020u); // first frame after 1000 ms: wrapped value 0x2FC
    EXPECT_LT(every100->Elapsed(), 200u);
}

TEST_F(IntervalTimerTest, AddIsIdempotentAndRemoveOfAnAbsentTimerChangesNothing) {
    Owner owner;
    auto a = MakeTimer(owner, 10, false);
    auto b = MakeTimer(owner, 10, false);
    list_.Add(a.get());
    list_.Add(a.get());
    EXPECT_EQ(list_.Size(), 1u);
    list_.Remove(b.get());
    EXPECT_EQ(list_.Size(), 1u);
    a->Start(true);
    Frame(11);
    EXPECT_EQ(owner.fired, 1); // listed once, ticked once
    list_.Remove(a.get());
    EXPECT_EQ(list_.Size(), 0u);
}

TEST_F(IntervalTimerTest, RemovalAndDeletionDuringAPassAreSafe) {
    Owner first, second, third, added;
    auto a = MakeTimer(first, 10, false);
    auto b = MakeTimer(second, 10, false);
    auto c = MakeTimer(third, 10, false);
    auto late = MakeTimer(added, 0, false);
    for (IntervalTimer* t : {a.get(), b.get(), c.get()}) {
        list_.Add(t);
        t->Start(true);
    }
    late->Start(true);
    // a's callback takes itself and b out (b is then destroyed, as owners do) and adds another timer.
    first.action = [&](IntervalTimer* self) {
        list_.Remove(self);
        list_.Remove(b.get());
        b.reset();
        list_.Add(late.get());
    };
    Frame(11);
    EXPECT_EQ(first.fired, 1);
    EXPECT_EQ(second.fired, 0); // removed before its turn: not ticked
    EXPECT_EQ(third.fired, 1);  // the timer after the removed ones is not skipped
    EXPECT_EQ(added.fired, 1);  // added during the pass: reached in the same pass
    EXPECT_EQ(list_.Size(), 2u);
    EXPECT_FALSE(list_.Contains(a.get()));
    EXPECT_TRUE(list_.Contains(c.get()));

    Frame(11);
    EXPECT_EQ(first.fired, 1);
    EXPECT_EQ(third.fired, 2);
}

TEST_F(IntervalTimerTest, NestedPassDoesNotFireTheRunningTimerAgain) {
    // A callback that runs a modal loop ticks the list again from inside the pass.
    Owner modal, other;
    auto opener = MakeTimer(modal, 10, false);
    auto ticking = MakeTimer(other, 10, false);
    list_.Add(opener.get());
    list_.Add(ticking.get());
    opener->Start(true);
    ticking->Start(true);
    modal.action = [&](IntervalTimer*) {
        if (modal.fired == 1) {
            for (int i = 0; i < 3; ++i) Frame(11);
        }
    };
    Frame(11);
    EXPECT_EQ(modal.fired, 1); // not re-entered by the nested passes
    EXPECT_EQ(other.fired, 4); // three nested passes and its turn in the outer one
    Frame(1);
    EXPECT_EQ(modal.fired, 2); // then it catches up as usual
}

} // namespace
