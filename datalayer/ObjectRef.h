// A server object found by a name or a number: its 64-bit id and the kind of record it was found in.
#pragma once

#include <cstdint>

struct ObjectRef {
    // Kinds: the record kinds of INLMSG_WORLD_OBJECT_ADD (1 world object, 2 character, 3 scene object).
    std::uint64_t id = 0;
    std::uint8_t kind = 0;
};
