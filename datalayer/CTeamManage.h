// The player's team: the other members' records (the player is not among them).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "datalayer/BuffInstance.h"
#include "datalayer/InstanceQueueEntry.h"
#include "datalayer/TeamMemberRecord.h"

namespace datalayer {
class DataIntake;
}

class CTeamManage {
public:
    static constexpr unsigned kMaxMembers = 5; // besides the player

    // Forgets the team (leaving a game session); harmless when there is none.
    void ClearTeam() {
        members_.clear();
        memberBuffs_.clear();
        freeJoin_ = false;
        leader_ = false;
    }
    int GetTeamSize() const { return static_cast<int>(members_.size()); }
    bool IsInTeam() const { return !members_.empty(); }
    // Adds a member known only by id (its record stays blank until the server fills it).
    void AddMember(std::uint32_t characterId) {
        if (GetMember(characterId)) return;
        auto record = std::make_unique<TeamMemberRecord>();
        record->id = characterId;
        members_.push_back(std::move(record));
    }
    // True when the character is a member of the player's team (FindMember).
    bool IsTeamMember(std::uint32_t characterId) const { return GetMember(characterId) != nullptr; }
    // True while the team lets players join without asking.
    bool IsFreeJoinOpen() const { return freeJoin_; }
    void SetFreeJoinOpen(bool open) { freeJoin_ = open; }
    // True while the player is in a team and leads it.
    bool IsTeamLeader() const { return leader_ && IsInTeam(); }
    bool IsLocalLeader() const { return IsTeamLeader(); }
    void SetTeamLeader(bool leader) { leader_ = leader; }

    // The same question under the name the head labels use.
    bool FindMember(std::uint32_t characterId) const { return IsTeamMember(characterId); }

    // The member's record; null for someone outside the team.
    const TeamMemberRecord* GetMember(std::uint32_t characterId) const {
        for (const auto& m : members_)
            if (m->id == characterId) return m.get();
        return nullptr;
    }
    // The members in the server's order.
    std::vector<const TeamMemberRecord*> GetMemberList() const {
        std::vector<const TeamMemberRecord*> out;
        for (const auto& m : members_) out.push_back(m.get());
        return out;
    }
    // Replaces the member list; a member already known keeps its record's address. Buffs of members no
    // longer listed are forgotten.
    void SetMembers(const std::vector<TeamMemberRecord>& members);

    // The member's live buffs as the server last listed them (kind 0: the only list kept); empty for an
    // unknown member. The list stays valid until the member's next buff update.
    const std::vector<BuffInstance>& GetMemberBuffs(std::uint32_t characterId, int kind = 0) const;
    // The team frames mark that they have shown the latest team (0 after each rebuild).
    void SetTeamFlag(int flag) { teamFlag_ = flag; }
    int GetTeamFlag() const { return teamFlag_; }

    // The instance queue: the players of the forming group in the server's order (at most six).
    static constexpr unsigned kMaxQueueEntries = 6;
    const std::vector<InstanceQueueEntry>& GetQueueList() const { return queue_; }
    int GetQueueMemberCount() const { return static_cast<int>(queue_.size()); }
    // Forgets the queue (it ended); harmless when it is empty.
    void ClearQueueList() { queue_.clear(); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    TeamMemberRecord* FindRecord(std::uint32_t characterId);

    std::vector<std::unique_ptr<TeamMemberRecord>> members_;
    std::map<std::uint32_t, std::vector<BuffInstance>> memberBuffs_;
    std::vector<InstanceQueueEntry> queue_;
    int teamFlag_ = 0;
    bool freeJoin_ = false;
    bool leader_ = false;
};
