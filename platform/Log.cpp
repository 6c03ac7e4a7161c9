#include "platform/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex g_mutex;
std::shared_ptr<const LogSink> g_sink;

} // namespace

void SetLogSink(LogSink sink) {
    std::shared_ptr<const LogSink> next = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(next);
}

bool HasCustomLogSink() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_sink != nullptr;
}

void LogLine(const std::string& line) {
    std::shared_ptr<const LogSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        sink = g_sink;
    }
    if (sink) {
        (*sink)(line);
        return;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace platform
