// One requirement paragraph for a spell the player must have learned: its name and level, white when it is
// learned, else red.
#pragma once

#include <string>

struct SpellTemplate;

// Appends nothing for a null template.
void AppendSpellRequirement(const SpellTemplate* spell, std::string& out);
