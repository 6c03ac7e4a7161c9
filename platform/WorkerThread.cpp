/*
 * Runs one body at a time on its own thread and keeps its exit code. Stopping is cooperative:
 * RequestStop only sets the flag the body was given, and Join waits for it to return.
 */
#include "platform/WorkerThread.h"

#include <utility>

namespace platform {

namespace {
constexpr std::uint32_t kStillActive = 259;
}

WorkerThread::~WorkerThread() {
    RequestStop();
    Join();
}

bool WorkerThread::Start(Body body) {
    if (running_.load() || !body) return false;
    Join(); // a previous body has ended: collect its thread
    stop_.store(false);
    exitCode_.store(kStillActive);
    // Set before the thread exists, since a quick body could otherwise store false first and be
    // overwritten.
    running_.store(true);
    try {
        thread_ = std::thread([this, body = std::move(body)]() {
            const std::uint32_t code = body(stop_);
            exitCode_.store(code);
            running_.store(false);
        });
    } catch (...) {
        running_.store(false);
        exitCode_.store(0);
        return false;
    }
    return true;
}

void WorkerThread::RequestStop() {
    stop_.store(true);
}

void WorkerThread::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool WorkerThread::IsRunning() const {
    return running_.load();
}

std::uint32_t WorkerThread::ExitCode() const {
    return exitCode_.load();
}

} // namespace platform
