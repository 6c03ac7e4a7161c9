/*
 * Checks that a WorkerThread runs its body until asked to stop and then gives its exit code, and
 * that a CriticalSection lets its owner in again while keeping other threads out.
 */
#include "platform/CriticalSection.h"
#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace platform;

TEST(WorkerThread, RunsUntilAskedToStopAndReportsItsExitCode) {
    WorkerThread worker;
    EXPECT_FALSE(worker.IsRunning());
    std::promise<void> started;
    ASSERT_TRUE(worker.Start([&](const std::atomic<bool>& stop) -> std::uint32_t {
        started.set_value();
        while (!stop.load()) std::this_thread::yield();
        return 7;
    }));
    // Waits until the body is really running, so the checks below do not race with the thread's
    // start.
    started.get_future().wait();
    EXPECT_TRUE(worker.IsRunning());
    // While the body runs the code reads 259; the 7 it returns is seen after the join.
    EXPECT_EQ(worker.ExitCode(), 259u);
    EXPECT_FALSE(worker.Start([](const std::atomic<bool>&) -> std::uint32_t { return 1; }));
    worker.RequestStop();
    EXPECT_TRUE(worker.StopRequested());
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.ExitCode(), 7u);

    // A finished worker can run a new body; the destructor stops and joins it.
    ASSERT_TRUE(worker.Start([](const std::atomic<bool>& stop) -> std::uint32_t {
        while (!stop.load()) std::this_thread::yield();
        return 0;
    }));
    // A new start clears the stop request left from the first run.
    EXPECT_FALSE(worker.StopRequested());
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    CriticalSection cs;
    auto otherThreadCanEnter = [&] {
        bool entered = false;
        // It takes a second thread to ask, since the owner would always get in.
        std::thread t([&] {
            entered = cs.TryEnter();
            if (entered) cs.Leave();
        });
        t.join();
        return entered;
    };
    cs.Enter();
    {
        ScopedCriticalSection again(cs);
        EXPECT_TRUE(cs.TryEnter());
        cs.Leave();
    }
    // The inner enters have been undone, but the first one still holds the section.
    EXPECT_FALSE(otherThreadCanEnter());
    cs.Leave();
    EXPECT_TRUE(otherThreadCanEnter());
}

} // namespace
