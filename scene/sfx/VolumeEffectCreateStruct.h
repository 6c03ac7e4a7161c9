// Create struct of the sprite volume effect (type 54), in message order after the type byte.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "scene/SFXCreateStruct.h"

class VolumeEffectCreateStruct : public SFXCreateStruct {
public:
    void Write(engine::MessageWriter* writer) const override;
    void Read(engine::MessageReader* reader) override;

    engine::LTVector halfSize;        // box half-size around the server object
    std::int32_t dataIndex = -1;      // world-data-block index of the placement (-1: none)
    float quadHeight = 64.0f;         // at quad scale 1
    float quadWidth = 128.0f;         // the half-width used is half of it
    float scaleBound = 1.0f;          // for the box margins
    float unused = 30.0f;             // travels and is kept, nothing reads it
    float swaySpeed = 90.0f;          // degrees per second
    float swayAmplitude = 10.0f;
    float visibleDistance = 1024.0f;
    engine::HSTRING hTexture = 0;
    std::uint8_t blend = 0;
};
