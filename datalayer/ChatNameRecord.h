// A text the chat lines name by number: kind 1 the localized names (player attribute 27), kind 2 the chat
// template texts (player attribute 28), kind 3 the gang and family post names.
#pragma once

#include <cstdint>
#include <string>

struct ChatNameRecord {
    static constexpr std::int32_t kLocalizedName = 1;
    static constexpr std::int32_t kChatTemplateText = 2;
    static constexpr std::int32_t kPostName = 3;

    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::string text; // UTF-8
};
