#include "datalayer/DataLog.h"

#include "platform/Log.h"

namespace datalayer {

namespace {
DataLog::Sink& CurrentSink() {
    static DataLog::Sink sink;
    return sink;
}
} // namespace

void DataLog::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void DataLog::Write(const std::string& line) {
    const std::string text = "datalayer: " + line;
    if (CurrentSink())
        CurrentSink()(text);
    else
        platform::LogLine(text);
}

} // namespace datalayer

extern "C" void DataLayerSetLogSink(void (*sink)(const char* line, void* user), void* user) {
    if (!sink) {
        datalayer::DataLog::SetSink(nullptr);
        return;
    }
    datalayer::DataLog::SetSink([sink, user](const std::string& line) { sink(line.c_str(), user); });
}
