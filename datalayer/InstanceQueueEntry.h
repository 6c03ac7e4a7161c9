// One player of the forming instance group as the queue lists it (CTeamManage::GetQueueList).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

struct InstanceQueueEntry {
    static constexpr std::size_t kNameBytes = 36;
    static constexpr std::uint8_t kReady = 2; // 2 and 3 both count as ready for entering

    std::uint32_t playerId = 0;
    char name[kNameBytes] = {}; // UTF-8, NUL-terminated within its 36 bytes
    std::uint8_t profession = 0;
    std::uint32_t level = 0;
    std::uint32_t attack = 0;
    std::uint8_t state = 0;

    // The name, read no further than its 36 bytes.
    std::string Name() const {
        const void* end = std::memchr(name, 0, kNameBytes);
        return std::string(name, end ? static_cast<const char*>(end) - name : kNameBytes);
    }
    // Keeps at most 35 bytes of the text (cut at a UTF-8 character boundary) and the terminator.
    void SetName(const std::string& text) {
        std::size_t n = text.size() < kNameBytes - 1 ? text.size() : kNameBytes - 1;
        if (n < text.size())
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        std::memset(name, 0, kNameBytes);
        std::memcpy(name, text.data(), n);
    }
    bool IsReadyForEntering() const { return state == 2 || state == 3; }
};
