// One chat line: its channel flags, its text (rich-text markup, UTF-8) and the two trailing numbers the
// chat views read, and the sender's id in two 32-bit halves (0 for the system).
#pragma once

#include <cstdint>
#include <string>

struct ChatMessage {
    static constexpr std::uint32_t kChannelSystem = 0x2000;

    std::uint32_t channel = 0;
    std::uint32_t senderLow = 0;
    std::uint32_t senderHigh = 0;
    std::string markup;
    std::int32_t number1 = 0;
    std::int32_t number2 = 0;
};
