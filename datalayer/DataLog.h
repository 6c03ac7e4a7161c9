// Where the data layer reports refused files, rows and messages. By default the lines go to the
// platform log; tests and the host may put their own sink in front.
#pragma once

#include <functional>
#include <string>

namespace datalayer {

class DataLog {
public:
    using Sink = std::function<void(const std::string& line)>;
    // An empty sink restores the platform log.
    static void SetSink(Sink sink);
    static void Write(const std::string& line);
};

// The plain-C door to the sink for a program that loads the data layer's library at run time (the host
// finds it by this name with dlsym): every line goes to sink (with user) until it is called with null.
constexpr const char* kSetLogSinkSymbol = "DataLayerSetLogSink";
using SetLogSinkFn = void (*)(void (*sink)(const char* line, void* user), void* user);

} // namespace datalayer

extern "C" void DataLayerSetLogSink(void (*sink)(const char* line, void* user), void* user);
