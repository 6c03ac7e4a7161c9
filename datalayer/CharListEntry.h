// One character of the account, as the character selection lists it.
#pragma once

#include <cstdint>
#include <string>

struct CharListEntry {
    std::uint32_t characterId = 0;
    std::string name; // UTF-8
    std::int32_t profession = 0;
    std::int32_t level = 0;
    std::int32_t lastPosition = 0; // map or instance code
    std::uint32_t deletionEnd = 0; // server time (s) when a pending deletion completes; 0 none
};
