// A special effect driving one engine particle system: set-up from its create struct, particle colours
// from a range, emission counts thinned with the camera's distance, and particles that grow and fade
// over their life.
#pragma once

#include <cstdint>
#include <string>

#include "engine/LTTypes.h"
#include "scene/sfx/SmokeFXCreateStruct.h"
#include "scene/sfx/SpecialFXBase.h"

class ParticleSystemFX : public SpecialFXBase {
public:
    ParticleSystemFX() = default;
    ~ParticleSystemFX() override = default;

    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool CreateObject(engine::ILTClient* client) override;
    bool Update() override;

    // Hands the texture, gravity, flags and radius (divided by the screen width) to the engine.
    virtual bool Setup();
    // A colour between the minimum and maximum with the channels in step with red.
    virtual engine::LTVector RandomColour();
    // n, thinned with the camera's distance between the near and far distances.
    virtual std::uint32_t ScaledCount(std::uint32_t n);
    virtual void ClearParticles();

    float Radius() const { return radius_; }
    const std::string& Texture() const { return texture_; }

protected:
    std::string texture_ = "SFX\\Particle\\particle.dtx";
    float gravity_ = -500.0f;
    float radius_ = 500.0f;
    std::uint32_t systemFlags_ = 0;
    engine::LTVector colourMin_{255.0f, 255.0f, 255.0f};
    engine::LTVector colourMax_{255.0f, 255.0f, 255.0f};
    engine::LTVector colourRange_;
    SmokeFXCreateStruct cs_;
};
