// One chat line: its channel flag (with the bits 0x100000 or 0x200000 perhaps added), the sender's name and
// id (two 32-bit halves), the addressee of a private line, the body as rich-text markup (a "Content"
// document, UTF-8) and four numbers. The data layer hands back the line of the chat message being
// dispatched in this form; features build their own records of it too (all empty and 0 to start with).
#pragma once

#include <cstdint>
#include <string>

struct ChatMessage {
    // Channel flags.
    static constexpr std::uint32_t kPrivate = 0x1;
    static constexpr std::uint32_t kNormal = 0x2;
    static constexpr std::uint32_t kChannel4 = 0x4;
    static constexpr std::uint32_t kTeam = 0x8;
    static constexpr std::uint32_t kGang = 0x10;
    static constexpr std::uint32_t kChannel32 = 0x20;
    static constexpr std::uint32_t kAll = 0x80;
    static constexpr std::uint32_t kPersonToPerson = 0x100;
    static constexpr std::uint32_t kLowLevel = 0x1000;
    static constexpr std::uint32_t kSystem = 0x2000;
    static constexpr std::uint32_t kFamily = 0x4000;
    static constexpr std::uint32_t kSpeaker = 0x8000;
    // Added to a channel flag: the views test their 0x100000 filter bit instead of the channel's bit.
    static constexpr std::uint32_t kFilterBit = 0x100000;
    // Added to a channel flag: shown in neither view (head bubble only).
    static constexpr std::uint32_t kBubbleOnly = 0x200000;
    // param1 of a gang or family line that is a notice.
    static constexpr std::uint32_t kNoticePost = 100;

    std::uint32_t flags = 0;
    std::string senderName; // UTF-8; empty for system lines
    std::uint32_t senderLow = 0;
    std::uint32_t senderHigh = 0;
    std::string targetName; // UTF-8; the addressee of a private line
    std::string text;       // rich-text markup, UTF-8
    std::uint32_t param0 = 0;
    std::uint32_t param1 = 0;
    std::uint32_t titleId = 0;
    std::uint32_t title2Id = 0;
};
