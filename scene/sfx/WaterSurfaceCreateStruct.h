// What a water-surface message carries after its type byte, in message order.
#pragma once

#include <cstdint>

#include "scene/SFXCreateStruct.h"

// Holds the settings a water surface is built from, with defaults that stand until Read replaces
// them. WaterSurfaceFX keeps its own copy, and the texts are fixed arrays, so copying the struct
// copies them too.
struct WaterSurfaceCreateStruct : public SFXCreateStruct {
    struct RippleSource {
        float strength = 0;
        std::uint16_t rate = 0;
        std::uint16_t xMin = 0, zMin = 0, xMax = 0, zMax = 0;
    };

    engine::LTVector dims;
    std::uint8_t color1[3] = {255, 255, 255};
    std::uint8_t color2[3] = {255, 255, 255};
    // Each scale swings between its minimum and maximum; a period is the seconds for one way, so
    // 15 to 25 in 10 moves one unit a second.
    float scaleMinX = 15, scaleMaxX = 25, scaleMinY = 15, scaleMaxY = 25;
    float periodX = 10, periodY = 10;
    float panSpeedX = 0, panSpeedY = 0;
    float alpha = 0.7f;
    float timeScale = 1.0f;
    float damping = 0.99f;
    float waveSpeed = 40;
    float unused = 10;
    float updateRate = 10;
    float fifth = 0.5f, sixth = 1.33f;
    float reflectionScale = 10000;
    std::int32_t shaderId = -1;
    char texture[256] = {};
    char envMap[256] = {};
    char maskImage[256] = {};
    std::uint16_t width = 16, height = 16;
    std::uint16_t warmUpSteps = 0;
    bool renderFlagA = false, renderFlagB = false;
    bool gridFlag2 = true, gridFlag4 = true, gridFlag1Off = false, gridFlag8 = false;
    std::uint8_t waveMode = 1;
    std::uint8_t plasmaSpeed[4] = {50, 10, 30, 20};
    // Bit k switches sources[k] on. Source rectangles are in grid cells, with the maximum side
    // excluded.
    std::uint8_t sourceMask = 0;
    RippleSource sources[4];
    engine::HOBJECT trailingObject = engine::kNullObject;

    void Read(engine::MessageReader* reader) override;
    void Write(engine::MessageWriter* writer) const override;

    // A 5:6:5 colour widened to 0..255 per channel (the low bits stay zero).
    static void UnpackColor565(std::uint16_t packed, std::uint8_t (&rgb)[3]);
    static std::uint16_t PackColor565(const std::uint8_t (&rgb)[3]);
};
