// One goods item of a shown stall's sale list: the item with its trump card or partner data, the stall
// slot and the unit price.
#pragma once

#include <cstdint>
#include <optional>

#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"

struct StallSaleItem {
    ItemInstanceRecord item; // count at its +56
    std::optional<TrumpRecord> trump;
    std::optional<PartnerRecord> entry;
    std::int32_t slotIndex = 0; // 0..27
    std::int32_t unitPrice = 0; // wen

    const TrumpRecord* Trump() const { return trump ? &*trump : nullptr; }
    const PartnerRecord* Entry() const { return entry ? &*entry : nullptr; }
};
