// The spirit a trump of one grade costs.
#pragma once

#include <cstdint>

struct TrumpSpiritRecord {
    std::int32_t grade = 0;
    std::int32_t spirit = 0;
};
