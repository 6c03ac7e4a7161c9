// One kill the server offers for revenge: who killed whom, where, when and on which line.
#pragma once

#include <cstdint>
#include <string>

struct RevengeRecord {
    std::int32_t recordId = 0;
    std::int32_t unused = 0;
    std::int32_t firstId = 0;
    std::string firstName; // UTF-8
    std::int32_t secondId = 0;
    std::string secondName; // UTF-8: the enemy
    std::int32_t placeId = 0;
    std::string placeName; // UTF-8
    std::int32_t time = 0; // seconds since 1970
    std::int32_t line = 0;
};
