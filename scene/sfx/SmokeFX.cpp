/*
 * Emits smoke in batches and decides when the system is visible. Initialisation copies the create
 * struct's values out of the base's cs_. Update then advances two clocks: age_ limits how long the
 * effect emits, while accumulator_ measures the time since the last batch, both for the next batch
 * and for hiding the system once its particles have run out.
 */
#include "scene/sfx/SmokeFX.h"

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "services/system/RandomNumbers.h"
#include "shell/EngineInterfaces.h"

SmokeFX::SmokeFX() {
    texture_ = "SFX\\Particle\\Smoke1.dtx";
}

bool SmokeFX::InitFromStruct(const SFXCreateStruct* cs) {
    // The base call comes first because the fields below are read from cs_, not from the argument.
    if (!ParticleSystemFX::InitFromStruct(cs)) return false;
    spreadRadius_ = cs_.spreadRadius;
    maxAge_ = cs_.maxAge;
    emissionInterval_ = cs_.emissionInterval;
    perEmission_ = cs_.particlesPerEmission;
    lifetimeMin_ = cs_.lifetimeMin;
    lifetimeMax_ = cs_.lifetimeMax;
    velocityMin_ = cs_.velocityMin;
    velocityMax_ = cs_.velocityMax;
    hTexture_ = cs_.hTexture;
    return true;
}

bool SmokeFX::CreateObject(engine::ILTClient* client) {
    if (client && hTexture_) {
        const char* text = client->EngineStringText(hTexture_);
        // A null or empty text keeps the default texture set in the constructor.
        if (text && *text) texture_ = text;
    }
    return ParticleSystemFX::CreateObject(client);
}

bool SmokeFX::Update() {
    if (!m_hObject || !m_pClientDE || !g_pLTCommon) return false;
    g_pLTCommon->ChangeObjectFlags(m_hObject, 0, 0, 0x400);
    const float dt = m_pClientDE->GetFrameDuration();
    age_ += dt;
    accumulator_ += dt;

    if (m_hServerObject) {
        std::uint32_t user = 0;
        g_pLTCommon->QueryObjectFlags(m_hServerObject, 2, &user);
        if (!(user & 0x80)) {
            std::uint32_t flags = 0;
            g_pLTCommon->QueryObjectFlags(m_hObject, 0, &flags);
            // While the switch is off nothing resets the clock of a visible system, so it reaches
            // lifetimeMax_ only when the last batch has outlived its longest particle. Once
            // hidden, the clock is held at zero.
            if (!(flags & 1)) accumulator_ = 0.0f;
            else if (accumulator_ > lifetimeMax_) g_pLTCommon->ChangeObjectFlags(m_hObject, 0, 0, 1);
            return true;
        }
        g_pLTCommon->ChangeObjectFlags(m_hObject, 0, 1, 1);
    }

    // Past the age limit no more batches start, but the effect reports itself alive until the last
    // one has had lifetimeMax_ to die.
    if (age_ > maxAge_) return !(accumulator_ > lifetimeMax_);

    if (accumulator_ >= emissionInterval_) {
        const std::uint32_t count = ScaledCount(perEmission_);
        for (std::uint32_t i = 0; i < count; ++i) {
            engine::LTVector offset;
            offset.x = RandomFloat(-spreadRadius_, spreadRadius_);
            offset.y = -2.0f;
            offset.z = RandomFloat(-spreadRadius_, spreadRadius_);
            engine::LTVector velocity;
            velocity.x = RandomFloat(velocityMin_.x, velocityMax_.x) - 0.1f * m_vVel.x;
            velocity.y = RandomFloat(velocityMin_.y, velocityMax_.y) - 0.1f * m_vVel.y;
            velocity.z = RandomFloat(velocityMin_.z, velocityMax_.z) - 0.1f * m_vVel.z;
            const engine::LTVector colour = RandomColour();
            const float life = RandomFloat(lifetimeMin_, lifetimeMax_);
            m_pClientDE->AddParticle(m_hObject, offset, velocity, colour, life);
        }
        // Reset rather than reduced by the interval, so a long frame makes one batch: an interval
        // of 0.1 and a frame of 0.35 do not give three.
        accumulator_ = 0.0f;
    }
    return ParticleSystemFX::Update();
}
