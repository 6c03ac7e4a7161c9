// A process-wide line sink for diagnostics of the platform substitutes (message boxes, refusals).
// Every module a program loads carries its own copy of this library. A copy without a sink of its own
// hands its lines to the program's log when the program offers one (programs export ZorProcessLogLine,
// as they export their clock slot), so the host's log takes the shell module's lines from the moment the
// module is loaded; the program's log, without a sink, writes to standard error.
#pragma once

#include <functional>
#include <string>

namespace platform {

using LogSink = std::function<void(const std::string& line)>;
void SetLogSink(LogSink sink); // empty restores the program's log (standard error in the program itself)
void LogLine(const std::string& line);
// True while the lines go elsewhere than straight to standard error: a sink of this copy's, or the log
// of the program that loaded it.
bool HasCustomLogSink();

} // namespace platform
