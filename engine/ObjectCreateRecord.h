// The engine's object-creation record handed to ILTClient::SpawnClientObject.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/LTTypes.h"

namespace engine {

struct ObjectCreateRecord {
    static constexpr std::size_t kNameLength = 128;

    std::uint16_t objectType = 0; // 0 plain object, 1 model, 3 sprite, 5 camera, 6 particle system
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;
    LTVector position;
    LTVector scale{1, 1, 1};
    LTRotation rotation;
    char fileNames[32][kNameLength] = {};
    char textureNames[32][kNameLength] = {};
    char renderStyleNames[10][kNameLength] = {};
    char extraName[kNameLength] = {};

    void Clear() { *this = ObjectCreateRecord(); }
    // Copies at most 127 characters, always terminated.
    static void SetName(char (&field)[kNameLength], const char* text) {
        std::memset(field, 0, kNameLength);
        if (text) std::strncpy(field, text, kNameLength - 1);
    }
};

} // namespace engine
