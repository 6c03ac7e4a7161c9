// The state a web query worker shares with its owner. The owner fills the request on the engine thread
// before the worker starts; the worker reads only this block (its own copy of the address) and hands its
// result back under the block's lock. Owner and worker hold it jointly, so neither outlives the other's
// view of it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/CriticalSection.h"
#include "services/web/WebQueryAnswer.h"

struct WebQueryResult {
    std::uint32_t requestId = 0; // the Start this result answers
    bool transferred = false;    // a body came back (also with an error status)
    int responseCode = 0;        // HTTP status; 0 when no answer came
    std::string error;           // libcurl's description of a failure
    std::string body;            // the raw answer
    bool parsed = false;         // the body was a "query"/"row" answer
    WebQueryAnswer answer;       // its header and rows when parsed
};

struct WebQueryParams {
    // Request (written before the worker starts, read-only afterwards).
    std::string url;
    long timeoutSeconds = -1;
    bool parseAnswer = true;
    bool allowLocalFile = false;
    std::uint32_t requestId = 0;

    // Hand-over (under lock).
    platform::CriticalSection lock;
    bool done = false;
    bool collected = false;
    WebQueryResult result;
};
