// The character information the chat server answers a name with (INLMSG_CHAT_CHAR_INFO_NOTIFY, 314): one
// raw block of 132 bytes. The names are fixed fields; each is read up to its first zero within its field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class MessageReader;
}

struct ChatCharInfoRecord {
    static constexpr std::size_t kBytes = 132;
    static constexpr std::size_t kNameBytes = 40;
    static constexpr std::size_t kGangBytes = 36;
    static constexpr std::size_t kFamilyBytes = 40;

    std::string name; // UTF-8
    std::int32_t level = 0;
    std::int32_t profession = 0;
    std::string gangName;   // UTF-8
    std::string familyName; // UTF-8
    std::int32_t mapId = 0;
    std::int32_t lastValue = 0;

    // The record of the block's bytes (little-endian numbers); a shorter block reads as if zero-filled.
    static ChatCharInfoRecord FromBytes(const std::uint8_t* bytes, std::size_t size);
    // Reads the 1056-bit block from the message; a message that holds less reads as an empty record.
    static ChatCharInfoRecord Read(engine::MessageReader& reader);
    // Reads the block into `out`; false when the message holds less than the whole block.
    static bool ReadWhole(engine::MessageReader& reader, ChatCharInfoRecord* out);

    // Why a record is not shown: null for a character a player can be (a name, a level of at least 1, a
    // reputation of at least 0).
    const char* RefusalReason() const;
};
