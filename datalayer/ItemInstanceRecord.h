// An item instance: one slot of a container, an item-link body, a web blob, a stall or shop record.
// It travels whole as bytes, so it has one fixed 236-byte layout (little-endian); the byte offsets are
// given beside each field and are the only layout every link and blob uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ItemInstanceRecord {
    static constexpr std::size_t kSize = 236;
    static constexpr std::size_t kGuidSize = 37; // 36 characters + terminator
    static constexpr std::size_t kForgerSize = 32;
    static constexpr int kAttributeCount = 13; // 12 rolled attributes + 1 unused

    enum Flag : std::uint8_t { kFlagBound = 2, kFlagLocked = 8 };

    std::int32_t templateId = 0;            // @0  (0 = empty slot)
    std::int32_t bonusId = 0;               // @4  magic-item bonus id
    std::int32_t starBonusId = 0;           // @8  star / bonus record id (= current upgrade rule id)
    std::int32_t gems[4] = {};              // @12 inlaid gem template ids
    std::int32_t openedSockets = 0;         // @28 0..4
    std::int32_t itemLevel = 0;             // @32
    std::int32_t availableValue = 0;        // @36
    float durability = 0;                   // @40
    std::int32_t timeLimit = 0;             // @44 non-zero = time-limited
    std::uint8_t timedFlag = 0;             // @48 non-zero = time-limited
    std::uint8_t flags = 0;                 // @52 kFlagBound, kFlagLocked
    std::int32_t count = 0;                 // @56
    std::int32_t remainingSeconds = 0;      // @60
    std::int32_t hangUpSeconds = 0;         // @64
    std::int32_t buyBackPrice = 0;          // @68
    std::int32_t hpEnergy = 0;              // @72 HP energy / partner experience
    std::uint8_t container = 0;             // @76
    std::uint8_t slot = 0;                  // @77
    std::int32_t mpEnergy = 0;              // @80
    std::int32_t mapId = 0;                 // @84 memory items (kind 42)
    float posX = 0;                         // @88
    float posZ = 0;                         // @92
    float attributes[kAttributeCount] = {}; // @96 .. @147
    std::string forgerName;                 // @148 char[32], UTF-8
    std::string guid;                       // @180 char[37], item key

    bool IsEmpty() const { return templateId == 0; }
    bool IsBound() const { return (flags & kFlagBound) != 0; }
    bool IsLocked() const { return (flags & kFlagLocked) != 0; }
    bool IsTimeLimited() const { return timeLimit != 0 || timedFlag != 0; }
    // The item alteration windows' "remaining time" is the time limit at @44 (their "timed flag" is the
    // byte at @48).
    std::int32_t RemainingTime() const { return timeLimit; }

    using Bytes = std::array<std::uint8_t, kSize>;
    Bytes ToBytes() const;
    // Reads a record from `size` bytes (missing bytes read as zero; texts stop at their field's end).
    static ItemInstanceRecord FromBytes(const std::uint8_t* data, std::size_t size);
};
