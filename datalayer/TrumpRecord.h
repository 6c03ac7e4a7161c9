// A trump (magic item) record, found by its item key. It travels whole as bytes (pages copy it, web
// blobs, stall messages, viewed-player lists), so it has one packed 129-byte little-endian layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "datalayer/TrumpTemplate.h"

struct ItemTemplate;

struct TrumpRecord {
    static constexpr std::size_t kSize = 129;
    static constexpr std::size_t kKeySize = 37;

    std::int32_t reserved0 = 0;       // @0
    std::int32_t templateId = 0;      // @4
    std::int32_t level = 0;           // @8
    std::int32_t experience = 0;      // @12 cumulative (level table 8)
    std::int32_t extraExperience = 0; // @16
    std::int32_t fightValue = 0;      // @20
    std::int32_t savvy = 0;           // @24
    std::int32_t physicalAttack = 0;  // @28
    std::int32_t magicAttack = 0;     // @32
    std::int32_t physicalDefence = 0; // @36
    std::int32_t magicDefence = 0;    // @40
    std::int32_t hpRegain = 0;        // @44
    std::int32_t aptitudes[5] = {};   // @48 .. @64
    std::int32_t spells[3] = {};      // @68, @72, @76 (0 none)
    std::int32_t composeCount = 0;    // @80
    std::int32_t composeLeft = 0;     // @84
    std::string itemKey;              // @88 char[37]
    std::int32_t lookId = 0;          // @125 (unaligned)

    bool IsMutated() const { return composeCount > 0; }
    // The trump template of `templateId`, or null.
    const TrumpTemplate* GetTemplate() const;
    // The item template of the trump template, or null.
    const ItemTemplate* GetItemTemplate() const;

    using Bytes = std::array<std::uint8_t, kSize>;
    Bytes ToBytes() const;
    static TrumpRecord FromBytes(const std::uint8_t* data, std::size_t size);
};
