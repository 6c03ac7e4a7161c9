// The player's team.
#pragma once

#include <cstdint>
#include <vector>

class CTeamManage {
public:
    // Forgets the team (leaving a game session); harmless when there is none.
    void ClearTeam() {
        members_.clear();
        freeJoin_ = false;
    }
    int GetTeamSize() const { return static_cast<int>(members_.size()); }
    bool IsInTeam() const { return !members_.empty(); }
    void AddMember(std::uint32_t characterId) { members_.push_back(characterId); }
    // True when the character is a member of the player's team (FindMember).
    bool IsTeamMember(std::uint32_t characterId) const {
        for (std::uint32_t member : members_)
            if (member == characterId) return true;
        return false;
    }
    // True while the team lets players join without asking.
    bool IsFreeJoinOpen() const { return freeJoin_; }
    void SetFreeJoinOpen(bool open) { freeJoin_ = open; }

    // The same question under the name the head labels use.
    bool FindMember(std::uint32_t characterId) const { return IsTeamMember(characterId); }

private:
    std::vector<std::uint32_t> members_;
    bool freeJoin_ = false;
};
