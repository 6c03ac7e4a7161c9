// The record of event 1011 (an Icon in rich text clicked): the icon id, the icon type and the item id.
#pragma once

#include "hudlib/HUDEventArgs.h"

class GuiIconEvent : public CHUDEventArgs {
public:
    GuiIconEvent(std::int32_t senderId, std::int32_t eventId, std::int32_t a, std::int32_t b, std::int32_t c)
        : CHUDEventArgs(nullptr, senderId, eventId), first(a), second(b), third(c) {}
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
};
