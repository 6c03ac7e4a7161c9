// Partner records: the partner each character wears, and partner records by the key of the partner's item.
// Records keep their addresses until their key is refilled or removed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "datalayer/PartnerBrief.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TalentChange.h"
#include "datalayer/TalentRecord.h"

namespace datalayer {
class DataIntake;
}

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

    // The partner record of an item key: non-null means the item is a partner item.
    const PartnerRecord* FindFellowByItem(const std::string& itemKey) const {
        if (itemKey.empty()) return nullptr;
        const auto it = byItem_.find(itemKey);
        return it == byItem_.end() ? nullptr : &it->second;
    }
    // Refills a known key in place; empty keys are refused.
    const PartnerRecord* SetFellowByItem(const std::string& itemKey, const PartnerRecord& record) {
        if (itemKey.empty()) return nullptr;
        PartnerRecord& slot = byItem_[itemKey];
        slot = record;
        return &slot;
    }
    void RemoveFellowByItem(const std::string& itemKey) { byItem_.erase(itemKey); }

    // The state of a partner innate (talent) as the server last told it; null when it never did. The record
    // counts for the local character only when its owner is that character.
    const TalentRecord* GetFellowTemplateInfo(std::int32_t talentId) const {
        const auto it = talents_.find(talentId);
        return it == talents_.end() ? nullptr : &it->second;
    }
    void SetTalent(const TalentRecord& record) { talents_[record.talentId] = record; }
    void ClearTalents() { talents_.clear(); }
    // Every talent record known, of all characters, by talent id; callers keep the local player's.
    std::vector<TalentRecord> GetFellowList() const;

    // A friend's partner brief (message 649); null when none came.
    const PartnerBrief* GetFellowSlot(std::uint32_t characterId) const {
        const auto it = briefs_.find(characterId);
        return it == briefs_.end() ? nullptr : &it->second;
    }
    void SetFellowSlot(std::uint32_t characterId, const PartnerBrief& brief) { briefs_[characterId] = brief; }

    // Commits a talent arrangement: sends 655 [u32 count] then count x [bank][data slot][talent id], also
    // for an empty list. Returns false when nothing could be sent.
    bool RemoveFellow(const std::vector<TalentChange>& changes) const;

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<PartnerRecord>> fellows_;
    std::map<std::string, PartnerRecord> byItem_;
    std::map<std::int32_t, TalentRecord> talents_;
    std::unordered_map<std::uint32_t, PartnerBrief> briefs_;
};
