// A wide text handed with a shell event (chat input).
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDEventArgs.h"

class GuiWideTextEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1002;

    GuiWideTextEvent(std::int32_t senderId, const std::wstring& value)
        : CHUDEventArgs(nullptr, senderId, kEventId), text(value) {}

    std::wstring text;
};
