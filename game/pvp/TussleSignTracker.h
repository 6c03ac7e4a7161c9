// The tussle (arena) team signs: whose characters are hostile while the player is in the arena. Made by
// the world screen's registry, deleted by the world screen.
#pragma once

#include <cstdint>

class TussleSignTracker {
public:
    TussleSignTracker() = default;
    TussleSignTracker(const TussleSignTracker&) = delete;
    TussleSignTracker& operator=(const TussleSignTracker&) = delete;

    // True while enabled when the character is in another team in state 2; no entries are kept yet.
    bool IsHostile(std::uint32_t characterId) const { return false; }

    bool enabled = false; // true while the player is in the arena
};

// The tracker while the world screen keeps one; null otherwise.
extern TussleSignTracker* g_pTussleSignTracker;
TussleSignTracker* TussleSignTracker_Instance();
