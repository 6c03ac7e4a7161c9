// One object of the world as the server lists it: its server id, its engine object and its kind bits.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"

struct WorldObjectEntry {
    std::uint64_t serverId = 0;
    engine::HOBJECT object = engine::kNullObject;
    std::uint32_t typeBits = 0;
};
