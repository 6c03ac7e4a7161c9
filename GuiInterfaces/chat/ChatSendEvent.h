// The record of the chat send event (1001): the line's markup, the addressee and the channel flag.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDEventArgs.h"

class ChatSendEvent : public CHUDEventArgs {
public:
    static constexpr int kEventId = 1001;
    using CHUDEventArgs::CHUDEventArgs;
    std::string markup; // a "Content" document, UTF-8
    std::wstring target;
    std::uint32_t flags = 0;
};
