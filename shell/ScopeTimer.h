// A timed start-up step: when it ends (explicitly or at the end of its scope, on every path) it prints
// "<name> done in (<ms>) milliseconds." and a line of dashes to the engine console.
#pragma once

#include <cstdint>
#include <string>

class ScopeTimer {
public:
    explicit ScopeTimer(const char* name);
    ~ScopeTimer();
    ScopeTimer(const ScopeTimer&) = delete;
    ScopeTimer& operator=(const ScopeTimer&) = delete;
    // Prints the two lines once.
    void End();

private:
    std::uint32_t start_;
    std::string name_;
    bool ended_ = false;
};
