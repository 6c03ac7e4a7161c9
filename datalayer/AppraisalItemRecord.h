// One record of the current appraisal: the item (the first record is the item appraised, the others the
// candidate results in ring order) and, for a trump card or a partner item, its card or partner data.
#pragma once

#include <cstdint>

#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"

struct AppraisalItemRecord {
    static constexpr std::uint8_t kTrumpCard = 11;
    static constexpr std::uint8_t kPartner = 47;

    ItemInstanceRecord item;
    std::uint8_t kind = 0; // 11 trump card, 47 partner, else a plain item
    TrumpRecord trump;     // kind 11
    PartnerRecord partner; // kind 47
};
