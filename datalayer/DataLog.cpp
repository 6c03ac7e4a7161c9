/*
 * Marks data layer lines for the platform log, and lets a plain-C caller redirect that whole log
 * to a callback.
 */
#include "datalayer/DataLog.h"

#include "platform/Log.h"

namespace datalayer {

void DataLog::Write(const std::string& line) {
    platform::LogLine("datalayer: " + line);
}

} // namespace datalayer

extern "C" void DataLayerSetLogSink(void (*sink)(const char* line, void* user), void* user) {
    if (!sink) {
        platform::SetLogSink(nullptr);
        return;
    }
    // The text pointer lives only for the call, so a sink that keeps the line must copy it.
    platform::SetLogSink([sink, user](const std::string& line) { sink(line.c_str(), user); });
}
