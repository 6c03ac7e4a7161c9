// A crafting recipe (material recipes and item recipes share the shape): what it makes, from what, at what
// cost, and where it is listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RecipeRecord {
    static constexpr int kSlots = 4;

    std::int32_t id = 0;
    std::int32_t productItemId = 0;
    std::int32_t cost = 0;         // in the smallest coin
    std::int32_t currencyKind = 0; // 1 to 4; any other kind cannot be paid
    // Up to four materials {template (0 none), count} and products {template, count, chance in units of
    // 1e-7}, in slot order; missing entries count as none.
    std::vector<std::int32_t> materialIds;
    std::vector<std::int32_t> materialCounts;
    std::vector<std::int32_t> productIds;
    std::vector<std::int32_t> productCounts;
    std::vector<float> productChances;
    std::int32_t categoryId = 0;
    std::int32_t level = 0;
    std::string name; // UTF-8

    static std::int32_t At(const std::vector<std::int32_t>& list, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
    }
    std::int32_t MaterialId(int i) const { return At(materialIds, i); }
    std::int32_t MaterialCount(int i) const { return At(materialCounts, i); }
    std::int32_t ProductId(int i) const { return At(productIds, i); }
    std::int32_t ProductCount(int i) const { return At(productCounts, i); }
    float ProductChance(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < productChances.size() ? productChances[static_cast<std::size_t>(i)]
                                                                              : 0.0f;
    }
};
