// An activity or instance entry of the activity lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct ActivityTemplate {
    static constexpr int kRewardItemCount = 10;

    std::int32_t id = 0;
    std::int32_t kind = 0; // 1 activity, 2 instance
    std::string name;
    std::vector<std::int32_t> rewardItems; // item template ids 0..9 (0 = none)
    std::int32_t listGroup = 0;            // 99: recommended
    std::string timeText;                  // UTF-8 opening time; starts with the hour unless all day
    std::int32_t experienceRating = 0;     // stars
    std::int32_t itemRating = 0;           // stars
    std::int32_t transportRefuse = 0;      // non-zero: its invitations are refused inside instance maps
                                           // while the player's instance-transport switch is on
    std::int32_t iconStyle = 0;            // background style of the activity's icon
    std::string brief;                     // paragraph markup, at most 4096 bytes
    std::string detail;                    // paragraph markup, at most 4096 bytes

    std::int32_t locationId = 0;  // location of the hosting NPC; 0 = issued by the system
    std::uint32_t moduleMask = 0; // bit m: listed under the daily assistant's module tab m
    std::int32_t minLevel = 0;    // first level the activity is open at

    std::int32_t RewardItem(int i) const { return datalayer::ListValue(rewardItems, i); }
};
