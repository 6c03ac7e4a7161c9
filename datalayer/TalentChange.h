// One change of the talent arrangement the inherence page commits: talent 0 empties the slot.
#pragma once

#include <cstdint>

struct TalentChange {
    std::int32_t bank = 0;     // 0 A, 1 B, 2 C
    std::int32_t dataSlot = 0; // the partner's continuous slot number
    std::int32_t talentId = 0;

    bool operator==(const TalentChange& o) const {
        return bank == o.bank && dataSlot == o.dataSlot && talentId == o.talentId;
    }
};
