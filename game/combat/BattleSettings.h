// The assistant's fight settings: the 44-byte little-endian block stored in the character profile and,
// as Base64, on the server.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct BattleSettings {
    static constexpr std::size_t kSize = 44;
    static constexpr std::size_t kBase64Size = 60;
    static constexpr int kSpellCount = 3;
    static constexpr std::int32_t kMaxRadius = 4000;

    std::uint32_t stamp = 0;            // @0 millisecond counter at the last save; 0 none since login
    std::int32_t radius = 0;            // @4 world units
    std::uint8_t autoTrump = 0;         // @8
    std::uint8_t xpSpellsFirst = 0;     // @9
    std::uint8_t autoRepair = 0;        // @10
    std::uint8_t autoPickUp = 0;        // @11
    std::uint32_t pickUpFilter = 0;     // @12 bits: 1 items, 2 potions, 4 equipment, 8 trumps, 16 unidentified, 32 other
    std::int32_t spellPos[3] = {};      // @16 book positions, -1 none
    std::int32_t frequency[3] = {};     // @28 seconds
    std::uint8_t allAlong[3] = {};      // @40
                                        // @43 padding

    // The defaults for a character of that profession (-1: no local player record).
    static BattleSettings Defaults(std::int32_t profession);

    using Bytes = std::array<std::uint8_t, kSize>;
    Bytes ToBytes() const;
    static BattleSettings FromBytes(const Bytes& bytes);
    std::string ToBase64() const;
    // False unless the text decodes to exactly one record.
    static bool FromBase64(const char* text, BattleSettings& out);

    // The radius kept within the search edit's range 0..4000.
    void ClampRadius();
};
