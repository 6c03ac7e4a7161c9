// A world object the server told about: creature, owned unit, NPC, partner, gang building.
#pragma once

#include <cstdint>
#include <string>

struct WorldObjectRecord {
    // Kinds: 1 (no HP bar), 3 normal, 4 elite, 5 boss, 6 owned by a character, 11, 14 partner,
    // 17 gang building, 19, 20.
    std::uint64_t id = 0;
    std::int32_t templateId = 0; // creature template id
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t level = 0;
    std::string name; // UTF-8
    std::string extraLine;
    std::uint64_t ownerId = 0; // owned units
    std::uint8_t flags = 0;
    std::int32_t state = 0; // 5 = not selectable (for objects with a non-zero id high half)
    std::uint8_t kind = 0;
    std::uint8_t levelFollowsOwner = 0;
    std::uint8_t colour = 0;
    std::int32_t buildingId = 0;
    std::uint8_t mode = 0; // summoned creature

    std::uint32_t IdLow() const { return static_cast<std::uint32_t>(id); }
    std::uint32_t IdHigh() const { return static_cast<std::uint32_t>(id >> 32); }
};
