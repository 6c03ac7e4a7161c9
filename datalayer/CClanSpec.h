// The player's clan: its record and its members.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "datalayer/ClanRecord.h"

class CSocialitySpec;

namespace datalayer {
class DataIntake;
}

class CClanSpec {
public:
    static constexpr int kMaxMembers = 15;

    void AddMember(std::uint32_t characterId) {
        if (members_.insert(characterId).second) list_.push_back(characterId);
    }
    void ClearMembers() {
        members_.clear();
        list_.clear();
    }
    // True when the character belongs to the local player's clan.
    bool IsClanMember(std::uint32_t characterId) const { return members_.count(characterId) != 0; }
    // The members' character ids in the order they arrived.
    const std::vector<std::uint32_t>& GetClanMemberList() const { return list_; }
    // Always a record; its id is 0 without a clan.
    const ClanRecord& GetMyClan() const { return clan_; }
    std::uint32_t GetClanId() const { return clan_.id; }
    void SetMyClan(const ClanRecord& clan) { clan_ = clan; }
    // Forgets the record and the members.
    void ClearClan() {
        clan_ = ClanRecord();
        ClearMembers();
    }

    // The members' persons go to the sociality records.
    void RegisterIntake(datalayer::DataIntake& intake, CSocialitySpec& sociality);

private:
    ClanRecord clan_;
    std::unordered_set<std::uint32_t> members_;
    std::vector<std::uint32_t> list_;
};
