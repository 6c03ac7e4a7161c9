// Character footsteps (effect type 24): bound to a character's object (read from the message), it turns
// the local player's foot model keys into a step sound and a footprint effect of the surface underfoot.
#pragma once

#include <cstdint>

#include "scene/sfx/SpecialFXBase.h"

class FootstepFX : public SpecialFXBase {
public:
    ~FootstepFX() override;
    bool CreateObject(engine::ILTClient* client) override;
    void OnModelKey(engine::HOBJECT object, const ModelKeyArgs* args) override;
    std::uint32_t GetSFXID() const override { return 24; }

    // One footstep of the current foot at the object's position.
    void Step(engine::HOBJECT object);
    // 1 after "foot_key1" (left), 0 after "foot_key2" (right).
    std::uint8_t CurrentFoot() const { return foot_; }
    // The surface type under a position (a ray 60 units down, the local player skipped).
    static std::uint32_t SurfaceUnder(engine::HOBJECT stepper, const engine::LTVector& position);

private:
    std::uint8_t foot_ = 1;
};
