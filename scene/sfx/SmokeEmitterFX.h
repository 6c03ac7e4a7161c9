// Smoke emitter with sound (type 35): reads its record from the special-effect message, owns a smoke
// effect pointed along its object's forward axis, and starts and stops a looping sound with bit 7 of
// its object's user flags.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "engine/SoundTypes.h"
#include "scene/SmokeCreateRecord.h"
#include "scene/sfx/SmokeFX.h"
#include "scene/sfx/SpecialFXBase.h"

class SmokeEmitterFX : public SpecialFXBase {
public:
    SmokeEmitterFX() = default;
    ~SmokeEmitterFX() override;

    bool InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) override;
    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool CreateObject(engine::ILTClient* client) override;
    bool Update() override;
    std::uint32_t GetSFXID() const override { return 35; }

    const SmokeFX& Smoke() const { return smoke_; }
    engine::HLTSOUND Sound() const { return sound_; }

private:
    void StopSound();

    SmokeCreateRecord cs_;
    SmokeFX smoke_;
    engine::HLTSOUND sound_ = 0;
    bool lastOn_ = false;
};
