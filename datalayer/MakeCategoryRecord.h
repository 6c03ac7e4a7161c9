// A crafting category: its id, name and tip text (UTF-8).
#pragma once

#include <cstdint>
#include <string>

struct MakeCategoryRecord {
    std::int32_t id = 0;
    std::string name;
    std::string tip;
};
