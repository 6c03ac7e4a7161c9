// The player's gang: members, rights, buildings, technology, activities.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "datalayer/ActivityRecord.h"
#include "datalayer/GangActivityTemplate.h"
#include "datalayer/GangBuildingEntry.h"
#include "datalayer/GangRecord.h"
#include "datalayer/GangTechnologyState.h"

class CSocialitySpec;
struct GangTechnologyRecord;

namespace datalayer {
class DataIntake;
}

class CGangSpec {
public:
    void AddMember(std::uint32_t characterId) {
        if (members_.insert(characterId).second) list_.push_back(characterId);
    }
    void ClearMembers() {
        members_.clear();
        list_.clear();
    }
    // True when the character belongs to the local player's gang.
    bool IsGangMember(std::uint32_t characterId) const { return members_.count(characterId) != 0; }
    // The members' character ids in list order.
    const std::vector<std::uint32_t>& GetGangList() const { return list_; }
    // The members as the gang dialogs list them, in list order; names and figures from their persons.
    std::vector<GangMemberEntry> GetGangMemberList() const;
    // The member of that id; null for a character outside the gang.
    const GangMemberEntry* FindGangMember(std::uint32_t memberId) const;
    // The number of members the list holds (the argument is not used).
    int GetGangMemberCount(int) const { return static_cast<int>(list_.size()); }
    // Non-zero when the local member holds that authority (1 leader, 2 deputy).
    int HasGangRight(int right) const { return (rights_ & RightBit(right)) != 0 ? 1 : 0; }
    void SetGangRight(int right, bool held) {
        if (held)
            rights_ |= RightBit(right);
        else
            rights_ &= ~RightBit(right);
    }

    // The own gang; null without one.
    const GangRecord* GetMyGang() const { return gang_.get(); }
    void SetMyGang(const GangRecord* gang);
    // Non-zero when the gang has mastered the technology.
    int GetGangTechnologyName(std::int32_t technologyId) const { return technologies_.count(technologyId) ? 1 : 0; }
    // The technology's template when the gang has it; null otherwise.
    const GangTechnologyRecord* GetGangTechnology(std::int32_t technologyId) const;
    // The level the gang's technology reached (0 when the gang lacks it).
    std::int32_t GetGangTechnologyLevel(std::int32_t technologyId) const {
        auto it = technologies_.find(technologyId);
        return it == technologies_.end() ? 0 : it->second;
    }
    std::int32_t GetGangTechnologyPoints() const { return technologyPoints_; }
    // What the gang spends a day: money (wen) and flourish points.
    std::int32_t GetGangMoneyExpend() const { return moneyExpend_; }
    std::int32_t GetGangFlourishExpend() const { return flourishExpend_; }
    void SetGangTechnology(std::int32_t technologyId, std::int32_t level) { technologies_[technologyId] = level; }
    void SetGangTechnologyPoints(std::int32_t points) { technologyPoints_ = points; }
    // The gang's building; null for another gang or a building it lacks.
    const GangBuilding* GetGangBuilding(std::uint32_t gangId, std::int32_t buildingId) const;
    void SetGangBuilding(const GangBuilding& building);

    // The own gang's buildings in the order of the last list; null before one came or for another gang.
    const std::vector<GangBuildingEntry>* GetGangBuildingState(std::uint32_t gangId) const;
    // The gang's technologies in the order of the last list, with their states.
    const std::vector<GangTechnologyState>& GetGangTechnologyStates() const { return technologyStates_; }
    // The technology points the gang has in a tier (0 for a tier it has none in).
    std::int32_t GetGangTechnologyTierPoints(std::int32_t tier) const {
        auto it = tierPoints_.find(tier);
        return it == tierPoints_.end() ? 0 : it->second;
    }

    void RegisterIntake(datalayer::DataIntake& intake);
    // The member list (553): the members' persons go to the sociality records.
    void RegisterMemberIntake(datalayer::DataIntake& intake, CSocialitySpec& sociality);

    // Gang activities: the scheduled ones (562), the time slots (563, local time values numbered from 1 in
    // list order) and the activities the leader may schedule (564).
    const std::vector<ActivityRecord>& GetGangActivityList() const { return activityList_; }
    const std::vector<std::uint32_t>& GetGangActivityTimes() const { return activityTimes_; }
    const std::vector<GangActivityTemplate>& GetGangActivityTemplates() const { return activityTemplates_; }
    void SetGangActivityList(std::vector<ActivityRecord> list) { activityList_ = std::move(list); }
    void RegisterActivityIntake(datalayer::DataIntake& intake);

private:
    void ClearGang();
    static std::uint32_t RightBit(int right) { return right > 0 && right < 32 ? 1u << right : 0u; }

    std::unordered_set<std::uint32_t> members_;
    std::vector<std::uint32_t> list_;
    const CSocialitySpec* sociality_ = nullptr;
    mutable GangMemberEntry found_; // FindGangMember's answer
    std::uint32_t rights_ = 0;
    std::unique_ptr<GangRecord> gang_;
    std::map<std::int32_t, std::int32_t> technologies_; // technology id -> level
    std::int32_t technologyPoints_ = 0;
    std::int32_t moneyExpend_ = 0;
    std::int32_t flourishExpend_ = 0;
    std::map<std::int32_t, GangBuilding> buildings_; // of the own gang, by building id
    std::vector<GangBuildingEntry> buildingEntries_;  // the same in list order
    bool buildingsLoaded_ = false;
    std::vector<GangTechnologyState> technologyStates_;
    std::map<std::int32_t, std::int32_t> tierPoints_; // tier -> points

    std::vector<ActivityRecord> activityList_;
    std::vector<std::uint32_t> activityTimes_;
    std::vector<GangActivityTemplate> activityTemplates_;
};
