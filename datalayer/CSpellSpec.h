// The local character's spells.
#pragma once

#include <cstdint>

struct SpellTemplate;

class CSpellSpec {
public:
    // The default attack of a stance (0 or 1): the first spell template, in data order, marked with
    // that pose for the local character's profession, else for no profession. Null when none.
    const SpellTemplate* GetPoseSpell(int pose) const;
};
