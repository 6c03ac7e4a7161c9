// The tussle (arena) team signs: whose characters are hostile while the player is in the arena. Made by
// the world screen's registry, deleted by the world screen.
#pragma once

#include <cstdint>
#include <unordered_map>

class TussleSignTracker {
public:
    TussleSignTracker() = default;
    TussleSignTracker(const TussleSignTracker&) = delete;
    TussleSignTracker& operator=(const TussleSignTracker&) = delete;

    // The sign of a character: its team and state (2 = in the fight).
    void SetSign(std::uint32_t characterId, std::int32_t team, std::int32_t state) {
        signs_[characterId] = Sign{team, state};
    }
    void SetLocalTeam(std::int32_t team) { localTeam_ = team; }
    void ClearSigns() { signs_.clear(); }

    // True while enabled when the character's sign has state 2 and a team other than the player's.
    bool IsHostile(std::uint32_t characterId) const {
        if (!enabled) return false;
        const auto it = signs_.find(characterId);
        return it != signs_.end() && it->second.state == 2 && it->second.team != localTeam_;
    }

    bool enabled = false; // true while the player is in the arena

private:
    struct Sign {
        std::int32_t team = 0;
        std::int32_t state = 0;
    };
    std::unordered_map<std::uint32_t, Sign> signs_;
    std::int32_t localTeam_ = 0;
};

// The tracker while the world screen keeps one; null otherwise.
extern TussleSignTracker* g_pTussleSignTracker;
TussleSignTracker* TussleSignTracker_Instance();
