// Create struct of the snow effect (type 48), in message order after the type byte.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "scene/SFXCreateStruct.h"

class SnowCreateStruct : public SFXCreateStruct {
public:
    void Write(engine::MessageWriter* writer) const override;
    void Read(engine::MessageReader* reader) override;

    engine::LTVector halfSize;     // box half-size around the server object
    float density = 512.0f;        // flakes of a cell whose half-size is 256 on every axis
    float flakeHalfSize = 1.0f;    // the flake size used is twice it
    float fallSpeed = 80.0f;       // units per second
    float swayFrequency = 180.0f;  // degrees per second
    float swayRadius = 5.0f;
    float visibleDistance = 1024.0f;
    engine::LTVector colour{255.0f, 255.0f, 255.0f};
    std::uint8_t lit = 0;          // write the second vertex stream
    std::uint8_t secondFlag = 1;
    engine::HSTRING hTexture = 0;
};
