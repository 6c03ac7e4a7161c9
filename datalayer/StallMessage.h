// One record of a stall's message board: a trade (the traded item's template id is non-zero) or a
// visitor's message (template id 0, the message as rich-text markup).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"

struct StallMessage {
    static constexpr std::int32_t kSaleList = 1;

    std::int32_t time = 0;  // Unix time, seconds
    std::int32_t money = 0; // wen
    ItemInstanceRecord item;
    std::optional<TrumpRecord> trump;
    std::optional<PartnerRecord> entry;
    std::int32_t count = 0;
    std::int32_t listKind = 0; // 1 the sale list, other values the buy list
    std::string name;          // the other party or the writer, UTF-8
    std::string markup;        // the message ("Content" document)

    bool IsTrade() const { return item.templateId != 0; }
    const TrumpRecord* Trump() const { return trump ? &*trump : nullptr; }
    const PartnerRecord* Entry() const { return entry ? &*entry : nullptr; }
};
