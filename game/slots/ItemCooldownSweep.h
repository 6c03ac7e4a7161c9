// The cooldown sweep over an item's slot picture.
#pragma once

#include <cstdint>

class CHUDSprite;

// When items of the template are cooling down, the sweep plays from the time already passed and shows:
// true. Otherwise (no sweep, no item data, no cooldown) the sweep is left as it was: false.
bool StartItemCooldownSweep(CHUDSprite* sweep, std::int32_t templateId);
