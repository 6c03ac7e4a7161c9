// One declared battle between two gangs.
#pragma once

#include <cstdint>
#include <string>

struct GuildBattleRecord {
    std::uint32_t challengerId = 0;
    std::uint32_t challengedId = 0;
    std::uint32_t declaredTime = 0; // seconds, server time
    std::uint32_t battleTime = 0;   // seconds since 1970
    std::int32_t modeId = 0;        // battle template id
    std::uint32_t defenderId = 0;
    std::int32_t state = 0; // 0 waiting, 1 refused, 2 accepted, 3 by system, 4 error, 5 preparing, 6 fighting,
                            // 7 paused, 8 finished, 9 hidden
    std::uint32_t winnerId = 0;
    std::string gangName; // UTF-8, the other gang's name for the list
};
