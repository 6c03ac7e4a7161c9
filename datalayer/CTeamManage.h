// The player's team.
#pragma once

#include <cstdint>
#include <vector>

class CTeamManage {
public:
    // Forgets the team (leaving a game session); harmless when there is none.
    void ClearTeam() { members_.clear(); }
    int GetTeamSize() const { return static_cast<int>(members_.size()); }
    bool IsInTeam() const { return !members_.empty(); }

private:
    std::vector<std::uint32_t> members_;
};
