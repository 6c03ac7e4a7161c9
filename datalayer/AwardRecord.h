// An award: the item template it gives and how many, and the attributes the given item comes with (its
// opened sockets, enhancement bonus, inlaid jewels and magic bonus), which its tooltip shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct AwardRecord {
    static constexpr std::size_t kJewelCount = 4;

    std::int32_t id = 0;
    std::int32_t itemTemplateId = 0;
    std::int32_t count = 0;
    std::int32_t openedSockets = 0;
    std::int32_t bonusId = 0;
    std::vector<std::int32_t> jewels; // at most kJewelCount item template ids
    std::int32_t magicBonusId = 0;
};
