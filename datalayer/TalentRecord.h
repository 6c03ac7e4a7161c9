// A character's state of one partner innate: its owner, level and where it sits.
#pragma once

#include <cstdint>

struct TalentRecord {
    std::uint32_t ownerId = 0;
    std::int32_t talentId = 0;
    std::int32_t level = 0;
    std::int32_t slot = 0;
    std::int32_t bank = 0;
};
