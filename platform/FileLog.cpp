#include "platform/FileLog.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "platform/PathResolver.h"

namespace platform {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Paths opened in this run: only the first open of each empties the file. Kept under LogMutex().
std::set<std::string>& OpenedPaths() {
    static std::set<std::string> paths;
    return paths;
}

// Opens the file for appending, emptying it first when this run has not opened the path yet.
std::FILE* OpenLocked(const std::string& path, bool empty) {
    const bool first = OpenedPaths().insert(path).second;
    return std::fopen(path.c_str(), first || empty ? "wb" : "ab");
}

} // namespace

FileLog::FileLog(std::string fileName) : fileName_(std::move(fileName)) {
    // What the writes use must outlive the logs that are static objects.
    LogMutex();
    OpenedPaths();
    PathResolver::Instance();
}

std::string FileLog::Path() const {
    return fileName_.empty() ? std::string() : PathResolver::Instance().Resolve(fileName_);
}

void FileLog::Open() {
    if (fileName_.empty()) return;
    const std::string path = Path();
    std::lock_guard<std::mutex> lock(LogMutex());
    if (std::FILE* f = OpenLocked(path, false)) std::fclose(f);
}

void FileLog::Empty() {
    if (fileName_.empty()) return;
    const std::string path = Path();
    std::lock_guard<std::mutex> lock(LogMutex());
    if (std::FILE* f = OpenLocked(path, true)) std::fclose(f);
}

void FileLog::WriteLine(std::string_view text) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard<std::mutex> lock(LogMutex());
        sink = sink_;
    }
    if (sink) { // outside the lock: a sink may log in turn
        (*sink)(std::string(text));
        return;
    }
    const std::string path = Path();
    std::lock_guard<std::mutex> lock(LogMutex());
    std::FILE* f = path.empty() ? stderr : OpenLocked(path, false);
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
    if (f == stderr)
        std::fflush(f);
    else
        std::fclose(f);
}

void FileLog::SetSink(Sink sink) {
    std::shared_ptr<const Sink> next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard<std::mutex> lock(LogMutex());
    sink_ = std::move(next);
}

bool FileLog::HasSink() const {
    std::lock_guard<std::mutex> lock(LogMutex());
    return sink_ != nullptr;
}

} // namespace platform
