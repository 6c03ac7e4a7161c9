// What target picking needs of the PvP features above the scene; set by the shell, each optional.
#pragma once

#include <cstdint>
#include <functional>

struct TargetPickingHooks {
    // The tussle sign tracker: whether it exists and is enabled (the player is in the arena).
    std::function<bool()> isTussleEnabled;
    // Whether the tracker exists and reports the character hostile.
    std::function<bool(std::uint32_t characterId)> isTussleHostile;
};

TargetPickingHooks& GetTargetPickingHooks();
