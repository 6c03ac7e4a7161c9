// One emote of the chat: its chat face id, its name, its sprite file and the text that, typed into a chat
// input, becomes the face ("null" or empty: none).
#pragma once

#include <cstdint>
#include <string>

struct EmoteRecord {
    std::int32_t id = 0;
    std::string name;       // UTF-8
    std::string spriteFile; // the sprite shown on the emote picker's button
    std::string shortcut;   // UTF-8
};

using Emote = EmoteRecord;
