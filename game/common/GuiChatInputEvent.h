// Enter in the chat input: the entered text in both forms and a value.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDEventArgs.h"

class GuiChatInputEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1001;

    explicit GuiChatInputEvent(std::int32_t senderId) : CHUDEventArgs(nullptr, senderId, kEventId) {}

    void SetText(const std::string& value) { text = value; }
    void SetWideText(const std::wstring& value) { wideText = value; }
    void SetValue(std::int32_t v) { value = v; }
    const std::wstring& GetWideText() const { return wideText; }
    std::int32_t GetValue() const { return value; }

    std::string text;
    std::wstring wideText;
    std::int32_t value = 0;
};
