// One reward of a reward list: how often it can be had, what it gives and how much.
#pragma once

#include <cstdint>
#include <string>

struct RewardRecord {
    std::int32_t frequencyKind = 0; // 1 count-limited, 2 daily, 3 weekly, other none
    std::uint32_t valueP = 0;
    std::uint32_t valueQ = 0;
    std::int32_t rewardKind = 0; // 1 item, 2 experience, 3-6 money of kinds 1-4, 7 honour, 8-10 contributions
    std::int32_t amount = 0;
    std::int32_t itemTemplateId = 0; // reward kind 1
    std::string note;
};
