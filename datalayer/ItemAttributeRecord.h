// What a template tooltip knows of the item shown beside its template: enhancement, sockets and magic item.
#pragma once

#include <cstdint>

struct ItemAttributeRecord {
    std::int32_t openedSockets = 0;
    std::int32_t bonusId = 0; // enhancement bonus record
    std::int32_t jewels[4] = {};
    std::int32_t magicBonusId = 0;
};
