// The score of the battle the own gang is fighting: both sides' points and gang names.
#pragma once

#include <cstdint>
#include <string>

struct GuildBattleScore {
    std::int32_t score0 = 0;
    std::int32_t score1 = 0;
    std::string name0; // UTF-8
    std::string name1; // UTF-8
};
