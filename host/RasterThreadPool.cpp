/*
 * Shares a job's numbered tasks between the caller and waiting workers. Run posts the job under
 * mutex_ and raises generation_, by which a worker tells a new job from one it has seen. Caller
 * and helpers then draw indices from the atomic next_ until count_ is reached.
 */
#include "host/RasterThreadPool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace host {

int RasterThreadPool::DefaultThreads() {
    int cores = 0;
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
    if (cores <= 0) cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMaxThreads);
}

RasterThreadPool& RasterThreadPool::Shared() {
    static RasterThreadPool pool;
    return pool;
}

RasterThreadPool::~RasterThreadPool() {
    {
        // Set under the lock, so that a worker between testing stop_ and falling asleep cannot
        // miss the wake-up and leave join waiting forever.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void RasterThreadPool::Run(int count, int threads, const std::function<void(int)>& task) {
    if (count <= 0) return;
    threads = std::min(std::clamp(threads, 1, kMaxThreads), count);
    std::unique_lock<std::mutex> busy(busy_, std::defer_lock);
    if (threads > 1 && busy.try_lock()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            try {
                while (int(workers_.size()) < threads - 1)
                    workers_.emplace_back(&RasterThreadPool::Work, this, int(workers_.size()));
            } catch (const std::system_error&) {
                // No more threads to be had: the job runs on those there are.
            }
            task_ = &task;
            count_ = count;
            next_.store(0);
            // With 7 workers from an earlier job and threads 4, helpers_ is 3: workers 0 to 2 take
            // part, the others go back to waiting.
            helpers_ = std::min(threads - 1, int(workers_.size()));
            pending_ = helpers_;
            ++generation_;
        }
        wake_.notify_all();
        Drain();
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits for the helpers, not just the tasks: one still in Drain reads count_ and task_,
        // which the next job overwrites.
        done_.wait(lock, [this] { return pending_ == 0; });
        task_ = nullptr;
        return;
    }
    for (int i = 0; i < count; ++i) task(i);
}

void RasterThreadPool::Drain() {
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*task_)(i);
}

void RasterThreadPool::Work(int index) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        if (index >= helpers_) continue;
        lock.unlock();
        Drain();
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

} // namespace host
