// A partner refining product template: the item templates of its four item products.
#pragma once

#include <cstdint>
#include <vector>

struct RefineProduct {
    static constexpr int kItemCount = 4;

    std::int32_t id = 0;
    std::vector<std::int32_t> itemIds; // [4], 0 none

    std::int32_t ItemId(int i) const {
        return i >= 0 && i < static_cast<int>(itemIds.size()) ? itemIds[static_cast<std::size_t>(i)] : 0;
    }
};
