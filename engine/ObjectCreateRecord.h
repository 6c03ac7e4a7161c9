// The engine's object-creation record handed to ILTClient::SpawnClientObject. The record owns its two
// arrays: Clear keeps them, FreeArrays (or the record's end) frees them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/LTTypes.h"

namespace engine {

struct ObjectCreateRecord {
    static constexpr std::size_t kNameLength = 128;

    ObjectCreateRecord() { Clear(); }
    ObjectCreateRecord(ObjectCreateRecord&&) = default;
    ObjectCreateRecord& operator=(ObjectCreateRecord&&) = default;
    ObjectCreateRecord(const ObjectCreateRecord&) = delete;
    ObjectCreateRecord& operator=(const ObjectCreateRecord&) = delete;

    std::uint16_t objectType = 0; // 0 plain object, 1 model, 3 sprite, 5 camera, 6 particle system
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0; // the further flags word
    LTVector position;
    LTVector scale{1, 1, 1};
    LTRotation rotation;
    char fileNames[32][kNameLength] = {};
    char textureNames[32][kNameLength] = {};
    char renderStyleNames[10][kNameLength] = {};
    char extraName[kNameLength] = {};
    // The two arrays the record owns, with their element counts.
    std::uint32_t firstCount = 0;
    std::uint32_t secondCount = 0;
    std::unique_ptr<std::uint32_t[]> firstArray;
    std::unique_ptr<std::uint32_t[]> secondArray;

    // Every field back to its start value (scale 1, rotation identity, names empty); the owned arrays
    // and their counts stay.
    void Clear() {
        objectType = 0;
        flags = 0;
        flags2 = 0;
        position = LTVector();
        scale = LTVector{1, 1, 1};
        rotation = LTRotation();
        for (auto& name : fileNames) name[0] = 0;
        for (auto& name : textureNames) name[0] = 0;
        for (auto& name : renderStyleNames) name[0] = 0;
        extraName[0] = 0;
    }
    // Frees both owned arrays and zeroes their counts.
    void FreeArrays() {
        firstArray.reset();
        secondArray.reset();
        firstCount = 0;
        secondCount = 0;
    }
    // Copies at most 127 characters, always terminated.
    static void SetName(char (&field)[kNameLength], const char* text) {
        std::memset(field, 0, kNameLength);
        if (text) std::strncpy(field, text, kNameLength - 1);
    }
};

} // namespace engine
