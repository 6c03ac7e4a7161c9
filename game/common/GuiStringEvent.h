// A rich-text link event (1006 click .. 1009): the link's id text.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDEventArgs.h"

class GuiStringEvent : public CHUDEventArgs {
public:
    GuiStringEvent(std::int32_t senderId, std::int32_t eventId, const std::string& value)
        : CHUDEventArgs(nullptr, senderId, eventId), text(value) {}

    std::string text;
    std::int32_t value = 0;
};
