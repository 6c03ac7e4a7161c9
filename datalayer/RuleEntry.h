// One entry of an action rule, or a condition entry of an action key.
#pragma once

#include <cstdint>
#include <string>

struct RuleEntry {
    std::int32_t conditionKind = 0;   // condition lists: 2000 blocked while hidden, 2001 while shown
    std::int32_t conditionWindow = 0; // condition lists: HUD window id
    std::int32_t actionKey = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::int32_t errorId = 0; // notice error id; 0 for none
    std::string text;         // notice text (multi-byte); empty for none
};
