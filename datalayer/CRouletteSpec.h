// Treasure-box roulette items: the box being opened and the prizes on its wheel, as the server listed them
// (INLMSG_ROULETTE_ITEM_LIST).
#pragma once

#include <cstddef>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"

namespace datalayer {
class DataIntake;
}

class CRouletteSpec {
public:
    // The box and the 16 prizes of a wheel.
    static constexpr std::size_t kMaxItems = 17;

    // The box first, then the wheel's prizes in the server's order; empty before a list and after logout.
    const std::vector<ItemInstanceRecord>& GetRouletteItems() const { return items_; }
    void SetRouletteItems(std::vector<ItemInstanceRecord> items) { items_ = std::move(items); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<ItemInstanceRecord> items_;
};
