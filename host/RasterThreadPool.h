// A small pool of worker threads for the host's rasteriser: a frame's rows are drawn in bands, each band a
// task, by the workers and the calling thread together. The workers are started once, when a job first
// asks for them, and wait between jobs; one job runs at a time (a second caller meanwhile runs its tasks
// on its own thread).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class RasterThreadPool {
public:
    // At most this many threads (the caller's included) work on one job.
    static constexpr int kMaxThreads = 8;

    // The cores this process may run on, from 1 to kMaxThreads.
    static int DefaultThreads();
    // The process's pool.
    static RasterThreadPool& Shared();

    RasterThreadPool() = default;
    ~RasterThreadPool();
    RasterThreadPool(const RasterThreadPool&) = delete;
    RasterThreadPool& operator=(const RasterThreadPool&) = delete;

    // Runs task(0) ... task(count - 1), each once, on up to `threads` threads (the calling one among them),
    // and returns when all have run. Tasks are handed out in order as threads become free.
    void Run(int count, int threads, const std::function<void(int)>& task);

private:
    void Work(int index);
    // Takes tasks until none is left.
    void Drain();

    std::mutex busy_; // held by the caller whose job runs on the workers
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    bool stop_ = false;
    std::uint64_t generation_ = 0; // jobs posted
    int helpers_ = 0;              // workers (the first ones) taking part in the current job
    int pending_ = 0;              // of those, the ones not finished yet
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0}; // the next task to hand out
};

} // namespace host
