// An item lying on the ground (a drop) as the server described it.
#pragma once

#include <cstdint>
#include <string>

struct GroundItemRecord {
    std::uint64_t id = 0;
    std::int32_t templateId = 0;
    std::int32_t count = 0;
    std::int32_t value = 0;
    std::uint64_t guid = 0;
    std::uint32_t ownerId = 0; // the character who may take it; 0: anyone
    std::string guidText;      // the item instance's GUID text (36 characters), when the server gave it

    // The GUID text, or the 64-bit GUID as decimal digits when the server gave no text.
    std::string GuidText() const { return guidText.empty() ? std::to_string(guid) : guidText; }
};
