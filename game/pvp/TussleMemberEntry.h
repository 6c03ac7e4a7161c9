// One tussle member as the server sends it: 16 bytes, little-endian.
//   0 u32 object id (low half), 4 u32 object id (high half), 8 i32 team, 12 i32 state
// State 2 is the fighting state in which a member of the other team counts as hostile.
#pragma once

#include <cstddef>
#include <cstdint>

struct TussleMemberEntry {
    static constexpr std::size_t kBytes = 16;
    static constexpr std::int32_t kFighting = 2;

    std::uint32_t idLow = 0;
    std::uint32_t idHigh = 0;
    std::int32_t team = 0;
    std::int32_t state = 0;

    static TussleMemberEntry FromBytes(const std::uint8_t (&bytes)[kBytes]);
};
