// Base of the sound play managers: plays a named sound attribute at a position; the subclass hands the
// request to the engine and answers object positions.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "engine/SoundTypes.h"
#include "services/attributes/CGameButeMgr.h"

class CSoundPlayMgr : public CGameButeMgr {
public:
    static constexpr float kInnerRadiusFactor = 0.25f;

    // The engine's handle of the started sound, or 0 (no name, no chance, or not started).
    engine::HLTSOUND PlaySoundAttribute(const engine::LTVector& position, const char* name, float outerRadius,
                                        std::uint8_t priority, std::uint32_t extraFlags, std::uint8_t volume,
                                        float pitch, float innerRadius, std::uint8_t userByte);

    virtual engine::HLTSOUND PlaySound(engine::SoundRequest& request) = 0;
    virtual engine::LTVector GetObjectPos(engine::HOBJECT object) = 0;

protected:
    float innerRadiusFactor_ = kInnerRadiusFactor;
};
