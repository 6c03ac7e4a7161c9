// A partner (pet) record, found by its item key. It travels whole as bytes (item links, web blobs,
// stall messages, viewed-player lists), so it has one fixed 152-byte little-endian layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct PartnerRecord {
    static constexpr std::size_t kSize = 152;
    static constexpr std::size_t kNameOffset = 76;
    static constexpr std::size_t kNameSize = kSize - kNameOffset; // the name fills the rest

    std::int32_t ownerId = 0;         // @0 owner character id
    std::int32_t templateId = 0;      // @4 partner template id = its item template id
    std::int64_t experience = 0;      // @8
    std::int32_t reserved16 = 0;      // @16
    std::int32_t reserved20 = 0;      // @20
    std::int32_t level = 0;           // @24
    std::int32_t status = 0;          // @28 0 normal, else a clearable bad status
    std::int32_t energy = 0;          // @32
    std::int32_t mood = 0;            // @36
    std::int32_t equipment[4] = {};   // @40 head, back, upper limbs, lower limbs (item template ids)
    std::int32_t starValue = 0;       // @56 stars = value / 30, at most 5
    std::int32_t talentSlots[3] = {}; // @60 opened talent slots of banks A, B, C
    std::int32_t furnaceSlots = 0;    // @72 opened furnace slots
    std::string name;                 // @76 UTF-8

    int Stars() const {
        int s = starValue / 30;
        return s < 0 ? 0 : (s > 5 ? 5 : s);
    }

    using Bytes = std::array<std::uint8_t, kSize>;
    Bytes ToBytes() const;
    static PartnerRecord FromBytes(const std::uint8_t* data, std::size_t size);
};
