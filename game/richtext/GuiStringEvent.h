// The record of the rich-text link events 1006 to 1009: the link's id text, its custom data and the screen
// box of the paragraph that holds the link (empty when not known).
#pragma once

#include <string>

#include "hudlib/HUDEventArgs.h"

class GuiStringEvent : public CHUDEventArgs {
public:
    GuiStringEvent(std::int32_t senderId, std::int32_t eventId, const std::string& text)
        : CHUDEventArgs(nullptr, senderId, eventId), text(text) {}
    std::string text;
    std::int32_t value = 0;
    HUD_RECT line;
};
