#include "game/trumps/IsTrumpXPSpell.h"

bool IsTrumpXPSpell(std::int32_t) {
    return false;
}
