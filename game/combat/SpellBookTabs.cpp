/*
 * Checks a position against the inclusive range that the tab's base selects.
 */
#include "game/combat/SpellBookTabs.h"

bool IsSpellPositionInTab(std::int32_t tabBase, std::int32_t position) {
    switch (tabBase) {
    case -1:
        return position == -1;
    case 0:
    case 100:
    case 200:
        // Base 100 takes 100 to 199; position 200 already belongs to the next tab.
        return position >= tabBase && position <= tabBase + 99;
    case 5000:
        return position >= 5000 && position <= 5799;
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 6000:
    case 7000:
    case 8000:
        return position >= tabBase && position <= tabBase + 999;
    default:
        return false;
    }
}
