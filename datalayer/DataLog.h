// Where the data layer reports refused files, rows and messages: the platform log, each line marked
// "datalayer: ".
#pragma once

#include <string>

namespace datalayer {

class DataLog {
public:
    static void Write(const std::string& line);
};

// The plain-C door to the log of the data layer's library for a program that loads it at run time (the
// host finds it by this name with dlsym): the library has a platform layer of its own, and every line of
// its platform log goes to sink (with user) until it is called with null.
constexpr const char* kSetLogSinkSymbol = "DataLayerSetLogSink";
using SetLogSinkFn = void (*)(void (*sink)(const char* line, void* user), void* user);

} // namespace datalayer

extern "C" void DataLayerSetLogSink(void (*sink)(const char* line, void* user), void* user);
