// The state of a PvP contest over a stand, as the server sends it: 100 bytes, little-endian.
//   0 i32 range (the needle runs from -range to +range), 4 i32 band (half-width of the centre band and the
//   edge whose crossing plays the animation), 8 i32 position (seen from side A), 12 i32 side A gang id,
//   16 i32 side B gang id, 20 i32 arrow stage (0 none, 1-4 sprite set), 24 i32 cursor hidden (1 hides),
//   28 char[36] side A gang name, 64 char[36] side B gang name (UTF-8, zero-terminated)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct PvpStandInfo {
    static constexpr std::size_t kBytes = 100;
    static constexpr std::size_t kNameBytes = 36;

    std::int32_t range = 0;
    std::int32_t band = 0;
    std::int32_t position = 0;
    std::int32_t gangA = 0;
    std::int32_t gangB = 0;
    std::int32_t arrowStage = 0;
    std::int32_t cursorHidden = 0;
    std::string nameA; // at most 35 bytes: a name that fills its field is cut at the field's end
    std::string nameB;

    static PvpStandInfo FromBytes(const std::uint8_t (&bytes)[kBytes]);
};
