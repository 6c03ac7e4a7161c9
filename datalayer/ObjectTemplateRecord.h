// A scene object placed by the server (type bit 32): the NPC template behind it and its contest point.
#pragma once

#include <cstdint>
#include <string>

struct ObjectTemplateRecord {
    std::uint32_t serverId = 0;
    std::int32_t npcTemplateId = 0;
    std::string name;
    std::string secondLine;
    std::int32_t contestPointId = 0; // 0 none
};
