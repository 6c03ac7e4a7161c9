// The treasure boxes opened today, as the treasure box dialog last learnt it from the server (0 until
// then), and what it leaves of a prize.
#pragma once

#include <cstdint>

struct RewardRecord;

class TreasureOpenCount {
public:
    static void Set(std::int32_t count) { count_ = count; }
    static std::int32_t Get() { return count_; }
    // What is left of a prize: for an item prize (reward kind 1) its needed count (P) minus the boxes
    // opened today; 0 for other kinds and for null.
    static std::int32_t GetRemainingCount(const RewardRecord* reward);
    // The openings left of a day-count reward: its count less today's openings, both the server's,
    // reckoned in 64 bits and kept within int.
    static std::int32_t Remaining(std::uint32_t count);

private:
    static std::int32_t count_;
};
