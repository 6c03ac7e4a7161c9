/*
 * Counts live log objects so that the file is emptied only when the count is 0, and passes lines
 * on to it.
 */
#include "shell/DebugLog.h"

namespace {

int g_debugLogInstances = 0;

} // namespace

std::string DebugLog::FilePath() {
    return platform::FileLog(kFileName).Path();
}

DebugLog::DebugLog() {
    if (g_debugLogInstances == 0) file_.Empty();
    ++g_debugLogInstances;
}

DebugLog::~DebugLog() {
    --g_debugLogInstances;
}

int DebugLog::InstanceCount() {
    return g_debugLogInstances;
}

void DebugLog::WriteLine(const std::string& text) {
    file_.WriteLine(text);
}
