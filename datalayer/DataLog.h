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

}  // namespace datalayer
