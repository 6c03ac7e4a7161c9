// The record of the item-link events 1012 to 1014: the record kind and the link's whole 1344-byte record.
#pragma once

#include <array>
#include <cstring>

#include "hudlib/HUDEventArgs.h"

class GuiRecordEvent : public CHUDEventArgs {
public:
    static constexpr std::size_t kRecordSize = 1344;

    GuiRecordEvent(std::int32_t senderId, std::int32_t eventId, const void* data)
        : CHUDEventArgs(nullptr, senderId, eventId) {
        if (data) std::memcpy(record.data(), data, kRecordSize);
    }
    std::int32_t value = 0;
    std::array<std::uint8_t, kRecordSize> record{};
};
