// A process-wide line sink for diagnostics of the platform substitutes (message boxes, refusals).
// The host points it at its log; by default lines go to standard error.
#pragma once

#include <functional>
#include <string>

namespace platform {

using LogSink = std::function<void(const std::string& line)>;
void SetLogSink(LogSink sink); // empty restores standard error
void LogLine(const std::string& line);
// True while a sink other than standard error is installed.
bool HasCustomLogSink();

} // namespace platform
