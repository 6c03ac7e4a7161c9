// Create struct of a smoke effect (and of the particle system it is), built by the smoke emitter.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "scene/SFXCreateStruct.h"

class SmokeFXCreateStruct : public SFXCreateStruct {
public:
    std::uint8_t distanceThinning = 0;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    std::uint8_t sizeOverLife = 1;
    std::uint8_t alphaOverLife = 1;
    float startSize = 0.0f;
    float endSize = 0.0f;
    float startAlpha = 0.0f;
    float endAlpha = 0.0f;
    engine::LTVector position;
    engine::LTVector colourMin{255.0f, 255.0f, 255.0f};
    engine::LTVector colourMax{255.0f, 255.0f, 255.0f};
    engine::LTVector velocityMin;
    engine::LTVector velocityMax;
    float maxAge = 1000000.0f;
    float spreadRadius = 0.0f;
    float particleRadius = 500.0f;
    float emissionInterval = 0.0f;
    float lifetimeMin = 5.0f;
    float lifetimeMax = 10.0f;
    std::uint32_t particlesPerEmission = 5;
    std::uint32_t systemFlags = 0;
    engine::HSTRING hTexture = 0; // owned by whoever built the struct
};
