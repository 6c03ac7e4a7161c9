// The record of event 1016 (a check box or radio button in rich text clicked): built from (a, b, c) it holds
// them as c, a, b, so `first` is the check state when the sender passes (id, type, state).
#pragma once

#include "hudlib/HUDEventArgs.h"

class GuiTripleIntEvent1016 : public CHUDEventArgs {
public:
    GuiTripleIntEvent1016(std::int32_t senderId, std::int32_t eventId, std::int32_t a, std::int32_t b, std::int32_t c)
        : CHUDEventArgs(nullptr, senderId, eventId), first(c), second(a), third(b) {}
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
};
