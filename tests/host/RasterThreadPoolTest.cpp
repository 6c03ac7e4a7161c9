// The rasteriser's worker pool: every task of a job runs exactly once before Run returns, whatever the
// number of threads asked for, and callers on several threads at once each get all their tasks run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/RasterThreadPool.h"

namespace {

TEST(RasterThreadPool, EveryTaskRunsOnceBeforeRunReturns) {
    host::RasterThreadPool pool;
    for (const int threads : {1, 2, 3, 8, 100})
        for (const int count : {0, 1, 2, 7, 64}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " tasks");
            for (int job = 0; job < 20; ++job) {
                std::vector<std::atomic<int>> runs(std::size_t(count) + 1);
                pool.Run(count, threads, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
                int wrong = 0;
                for (int i = 0; i < count; ++i) wrong += runs[std::size_t(i)].load() != 1;
                EXPECT_EQ(wrong, 0);
                EXPECT_EQ(runs[std::size_t(count)].load(), 0);
            }
        }
    EXPECT_GE(host::RasterThreadPool::DefaultThreads(), 1);
    EXPECT_LE(host::RasterThreadPool::DefaultThreads(), host::RasterThreadPool::kMaxThreads);
}

TEST(RasterThreadPool, CallersOnSeveralThreadsAtOnceEachGetTheirTasksRun) {
    host::RasterThreadPool pool;
    std::atomic<int> wrong{0};
    auto caller = [&] {
        for (int job = 0; job < 200; ++job) {
            std::vector<std::atomic<int>> runs(12);
            pool.Run(12, 4, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
            for (auto& n : runs) wrong += n.load() != 1;
        }
    };
    std::thread a(caller), b(caller), c(caller);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
