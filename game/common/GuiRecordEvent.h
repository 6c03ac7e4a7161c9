// A rich-text item link event (1012 .. 1014): a value and the link's item data.
#pragma once

#include <cstdint>
#include <cstring>

#include "hudlib/HUDEventArgs.h"

class GuiRecordEvent : public CHUDEventArgs {
public:
    static constexpr std::size_t kRecordSize = 1344;

    // Copies kRecordSize bytes of the record (zeros without one).
    GuiRecordEvent(std::int32_t senderId, std::int32_t eventId, const void* data)
        : CHUDEventArgs(nullptr, senderId, eventId) {
        if (data) std::memcpy(record, data, kRecordSize);
    }

    std::int32_t value = 0;
    unsigned char record[kRecordSize] = {};
};
