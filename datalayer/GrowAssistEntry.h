// One entry of the growth assistant: what a player of some races should do within a level range, under a
// theme. The data files list them in a fixed order that the assistant's lists follow.
#pragma once

#include <cstdint>
#include <string>

struct GrowAssistEntry {
    std::int32_t id = 0;
    std::int32_t theme = 0;
    std::uint32_t raceMask = 0; // bit r admits race r; 0 admits every race
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    std::int32_t buttonMode = 0; // 0 no bracket buttons; (mode & 3) == 3 buttons captioned with names
    std::string text;            // UTF-8 rich-text paragraphs, without the enclosing "Content"
    std::string name;            // UTF-8: the caption of the entry's button in name mode

    bool AdmitsRace(std::int32_t race) const {
        return raceMask == 0 || (raceMask & (1u << (static_cast<std::uint32_t>(race) % 32u))) != 0;
    }
};
