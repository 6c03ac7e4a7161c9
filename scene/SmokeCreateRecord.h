// Create record of the smoke emitter (effect type 35). The four vectors travel in the order velocity
// offset at minimum, velocity offset at maximum, colour minimum, colour maximum.
#pragma once

#include <cstdint>

#include "scene/SFXCreateStruct.h"

class SmokeCreateRecord : public SFXCreateStruct {
public:
    void Write(engine::MessageWriter* writer) const override;
    void Read(engine::MessageReader* reader) override;

    // Releases the sound name and the texture name when set, and clears them.
    void ReleaseStrings(engine::ILTClient* client);

    float travelDistance = 0.0f;
    float speed = 0.0f;       // must be above 0 for the emitter to start
    float soundRadius = 0.0f; // the looping sound's outer radius
    float particleRadius = 0.0f;
    float startAlpha = 0.0f;
    float endAlpha = 0.0f;
    float startSize = 0.0f;
    float endSize = 0.0f;
    float emissionInterval = 0.0f; // seconds
    float spreadRadius = 0.0f;
    std::uint8_t particlesPerEmission = 0;
    engine::HSTRING hSoundName = 0; // a sound attribute name or a sound file
    engine::HSTRING hTextureName = 0;
    engine::LTVector colourMin; // 0..255
    engine::LTVector colourMax;
    engine::LTVector velocityOffsetMin;
    engine::LTVector velocityOffsetMax;
    std::uint8_t distanceThinning = 0; // travels as one bit
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
};
