// Smoke (type 9): a particle system that emits batches of particles at an interval while its emitting
// object's switch bit is on, and hides once the last of them have had time to die after it goes off.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "scene/sfx/ParticleSystemFX.h"

class SmokeFX : public ParticleSystemFX {
public:
    SmokeFX();
    ~SmokeFX() override = default;

    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool CreateObject(engine::ILTClient* client) override;
    bool Update() override;
    std::uint32_t GetSFXID() const override { return 9; }

    float Accumulator() const { return accumulator_; }

private:
    float age_ = 0.0f;
    float accumulator_ = 0.0f;
    float spreadRadius_ = 0.0f;
    float maxAge_ = 0.0f;
    float emissionInterval_ = 0.0f;
    std::uint32_t perEmission_ = 5;
    float lifetimeMin_ = 5.0f;
    float lifetimeMax_ = 10.0f;
    engine::LTVector velocityMin_, velocityMax_;
    engine::HSTRING hTexture_ = 0;
};
