#include "datalayer/CTrumpSpec.h"

#include "datalayer/TrumpRecord.h"

CTrumpSpec::CTrumpSpec() = default;
CTrumpSpec::~CTrumpSpec() = default;

const TrumpRecord* CTrumpSpec::GetTrump(const std::string& itemKey) const {
    const auto it = trumps_.find(itemKey);
    return it == trumps_.end() ? nullptr : it->second.get();
}

void CTrumpSpec::SetTrump(const TrumpRecord& record) {
    std::unique_ptr<TrumpRecord>& slot = trumps_[record.itemKey];
    if (slot)
        *slot = record;
    else
        slot = std::make_unique<TrumpRecord>(record);
}

void CTrumpSpec::ClearTrumps() {
    trumps_.clear();
}
