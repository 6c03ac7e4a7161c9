// The symbolic names of the game message ids, for diagnostics only (the console's "PrintInlMsg" dump).
#pragma once

#include <cstdint>

struct GameMessageName {
    std::int32_t id;
    const char* name;  // always begins "INLMSG_"
};

// Entries 0..776 carry the ids 0..776; entry 777 is the end marker {1776, "INLMSG_LAST"}.
constexpr unsigned GameMessageNameCount = 778;

// The name of the first entry with that id, or null when no entry has it.
const char* GetGameMessageName(std::int32_t id);
unsigned GetGameMessageNameCount();
// The entry at that index, or null when the index is above 777.
const GameMessageName* GetGameMessageNameEntry(unsigned index);
