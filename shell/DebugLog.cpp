#include "shell/DebugLog.h"

#include "platform/PathResolver.h"

namespace {

int g_debugLogInstances = 0;

} // namespace

std::string DebugLog::FilePath() {
    return platform::PathResolver::Instance().Resolve(kFileName);
}

DebugLog::DebugLog() {
    if (g_debugLogInstances == 0) {
        if (std::FILE* f = std::fopen(FilePath().c_str(), "wb")) std::fclose(f);
    }
    ++g_debugLogInstances;
}

DebugLog::~DebugLog() {
    --g_debugLogInstances;
}

int DebugLog::InstanceCount() {
    return g_debugLogInstances;
}

void DebugLog::WriteLine(const std::string& text) {
    file_ = std::fopen(FilePath().c_str(), "a");
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fclose(file_);
    file_ = nullptr;
}
