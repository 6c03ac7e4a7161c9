// A thread that is asked to stop and joined, never terminated. The body polls StopRequested().
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace platform {

class WorkerThread {
public:
    using Body = std::function<std::uint32_t(const std::atomic<bool>& stopRequested)>;

    WorkerThread() = default;
    ~WorkerThread(); // requests stop and joins
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False when a previous body is still running.
    bool Start(Body body);
    void RequestStop();
    void Join();            // waits for the body to end (no-op when not started)
    bool IsRunning() const; // started and the body has not returned
    // The body's return value once it has ended (the "exit code"); 259 (STILL_ACTIVE) while running.
    std::uint32_t ExitCode() const;
    bool StopRequested() const { return stop_.load(); }

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::uint32_t> exitCode_{0};
};

} // namespace platform
