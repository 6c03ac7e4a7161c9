// Another member of the player's team as the team frames and the member tooltip show it.
#pragma once

#include <cstdint>
#include <string>

struct TeamMemberRecord {
    std::uint32_t id = 0;
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t mp = 0;
    std::int32_t maxMp = 0;
    std::uint16_t level = 0;
    std::uint16_t profession = 0;
    std::uint32_t mapCode = 0; // line x 1000000 + map part (a part above 1000 is an instance)
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::string name; // UTF-8, as the server sent it
    std::uint8_t offline = 0;
    std::int32_t attack = 0;
    std::uint32_t gameVipTitle = 0;    // title id of the game's VIP rank (0 = none)
    std::uint32_t partnerVipTitle = 0; // title id of the partner platform's VIP rank (0 = none)
    std::uint8_t inQueue = 0;          // 1 while waiting in the instance queue
};
