// Process-wide settings of every web query. Set at start-up (and by tests); read when a request starts.
#pragma once

#include <cstddef>
#include <string>

struct WebQuerySettings {
    long connectTimeoutMs = 10000;          // connecting to a host
    long lowSpeedLimit = 1;                 // bytes per second below which a transfer counts as stalled ...
    long lowSpeedTimeSeconds = 60;          // ... for this long, then it is aborted
    long maxRedirects = 5;                  // over http and https only
    long cancelPollMs = 50;                 // how often a waiting request looks at its cancel flag
    std::size_t maxAnswerBytes = 16u << 20; // a longer answer ends the request with an error
    std::string caFile;                     // extra CA bundle; empty: the system store

    static WebQuerySettings Current();
    static void Set(const WebQuerySettings& settings);
};
