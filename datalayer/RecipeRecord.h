// A crafting recipe (material recipes and item recipes share the shape): what it makes.
#pragma once

#include <cstdint>

struct RecipeRecord {
    std::int32_t id = 0;
    std::int32_t productItemId = 0;
};
