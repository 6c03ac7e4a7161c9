// An award: the item template it gives and how many.
#pragma once

#include <cstdint>

struct AwardRecord {
    std::int32_t id = 0;
    std::int32_t itemTemplateId = 0;
    std::int32_t count = 0;
};
