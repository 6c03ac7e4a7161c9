// What an object-alpha message carries after its type byte, in message order. Every field is read to keep
// the message in step; only the alpha acts.
#pragma once

#include <cstdint>

#include "scene/SFXCreateStruct.h"

struct ObjectAlphaCreateStruct : public SFXCreateStruct {
    std::uint32_t flagA = 0; // 1 bit
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
    engine::LTVector vectors[3];
    std::uint32_t byteA = 0;
    std::uint32_t flagB = 0; // 1 bit
    std::uint32_t byteB = 0;
    engine::LTVector vectorD;
    std::uint32_t valueC = 0;
    std::uint32_t valueD = 0;
    std::uint32_t valueE = 0;
    std::uint32_t byteC = 0;
    float alpha = 1.0f;

    void Read(engine::MessageReader* reader) override;
    void Write(engine::MessageWriter* writer) const override;
};
