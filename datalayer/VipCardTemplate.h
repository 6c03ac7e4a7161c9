// A VIP card type: its name, its term in days and the twelve items that come with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct VipCardTemplate {
    static constexpr int kItemCount = 12;

    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t termDays = 0;
    // Item i (entry 0 = item 0): item template id (0 or an id without a template: no item) and count.
    std::vector<std::int32_t> itemIds;
    std::vector<std::int32_t> itemCounts;

    std::int32_t ItemId(int i) const { return datalayer::ListValue(itemIds, i); }
    std::int32_t ItemCount(int i) const { return datalayer::ListValue(itemCounts, i); }
};
