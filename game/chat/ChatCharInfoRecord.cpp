/*
 * Decodes a fixed-size block into a character record. Both message readers fill a local block and
 * pass it to FromBytes, which takes each field from a fixed offset. RefusalReason judges the
 * decoded values afterwards.
 */
#include "game/chat/ChatCharInfoRecord.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/LTMessage.h"

namespace {

std::string Field(const std::uint8_t* bytes, std::size_t length) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    // The length bound lets a name fill its whole field without a closing zero.
    return std::string(text, strnlen(text, length));
}

std::int32_t Int(const std::uint8_t* bytes) {
    // Bytes are widened to unsigned before the shifts; 2C 01 00 00 gives 300.
    return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                     std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

} // namespace

ChatCharInfoRecord ChatCharInfoRecord::FromBytes(const std::uint8_t* bytes, std::size_t size) {
    std::array<std::uint8_t, kBytes> block{};
    if (bytes) std::memcpy(block.data(), bytes, std::min(size, kBytes));
    ChatCharInfoRecord record;
    record.name = Field(block.data(), kNameBytes);
    // Offsets follow from the field sizes: 40 + 4 + 4 = 48, then 84, 124 and 128, ending at 132.
    record.level = Int(block.data() + 40);
    record.profession = Int(block.data() + 44);
    record.gangName = Field(block.data() + 48, kGangBytes);
    record.familyName = Field(block.data() + 84, kFamilyBytes);
    record.mapId = Int(block.data() + 124);
    record.lastValue = Int(block.data() + 128);
    return record;
}

ChatCharInfoRecord ChatCharInfoRecord::Read(engine::MessageReader& reader) {
    std::array<std::uint8_t, kBytes> block{};
    reader.TakeData(block.data(), kBytes * 8);
    return FromBytes(block.data(), block.size());
}

bool ChatCharInfoRecord::ReadWhole(engine::MessageReader& reader, ChatCharInfoRecord* out) {
    std::array<std::uint8_t, kBytes> block{};
    reader.TakeData(block.data(), kBytes * 8);
    // The check comes before `out` is written, so a failed read leaves it unchanged.
    if (reader.Overrun()) return false;
    if (out) *out = FromBytes(block.data(), block.size());
    return true;
}

const char* ChatCharInfoRecord::RefusalReason() const {
    if (name.empty()) return "no name";
    if (level < 1) return "a level below 1";
    if (lastValue < 0) return "a negative reputation";
    return nullptr;
}
