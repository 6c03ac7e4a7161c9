// Partner records, talents and friends' partner briefs.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "datalayer/PartnerRecord.h"

class CDAOPartner {
public:
    // The partner a character wears; null when none is known. The second half of the key is 0.
    const PartnerRecord* GetFellow(std::uint32_t characterId, std::uint32_t high = 0) const {
        if (high != 0) return nullptr;
        const auto it = fellows_.find(characterId);
        return it == fellows_.end() ? nullptr : it->second.get();
    }
    void SetFellow(std::uint32_t characterId, const PartnerRecord& record) {
        auto& slot = fellows_[characterId];
        if (slot)
            *slot = record;
        else
            slot = std::make_unique<PartnerRecord>(record);
    }
    void DropFellow(std::uint32_t characterId) { fellows_.erase(characterId); }

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<PartnerRecord>> fellows_;
};
