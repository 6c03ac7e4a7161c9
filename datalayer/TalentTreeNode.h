// A node of the partner talent tree: which talent stands where, for which profession, in which bank.
#pragma once

#include <cstdint>

struct TalentTreeNode {
    std::int32_t talentId = 0;
    std::int32_t profession = 0;
    std::int32_t iconStyle = 0;
    std::int32_t kind = 0; // the bank its talent may be placed in: 0 A, 1 B, 2 C
    std::int32_t row = 0;
    std::int32_t column = 0;
};
