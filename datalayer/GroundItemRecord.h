// An item lying on the ground (a drop) as the server described it.
#pragma once

#include <cstdint>

struct GroundItemRecord {
    std::uint64_t id = 0;
    std::int32_t templateId = 0;
    std::int32_t count = 0;
    std::int32_t value = 0;
    std::uint64_t guid = 0;
    std::uint32_t ownerId = 0; // the character who may take it; 0: anyone
};
