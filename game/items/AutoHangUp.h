// The running hang-up item: which item it is and how long its hang-up still lasts.
#pragma once

#include <cstdint>
#include <string>

class AutoHangUp {
public:
    // A hang-up item runs and its item key equals the text.
    static bool IsCurrentItem(const std::string& itemKey);
    // 0 without a hang-up item; else start + duration - the server time in seconds, never below 0.
    static std::int64_t RemainingSeconds();

    // The hang-up answer: the item that runs, from when (server seconds) and for how long.
    static void Start(const std::string& itemKey, std::int64_t startSeconds, std::int64_t durationSeconds);
    static void Stop();
};
