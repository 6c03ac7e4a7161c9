// Object alpha (effect type 11): makes the object that carried the message translucent. Only the alpha
// of the message acts; the other fields are read to keep the message in step.
#pragma once

#include <cstdint>

#include "scene/sfx/ObjectAlphaCreateStruct.h"
#include "scene/sfx/SpecialFXBase.h"

class ObjectAlphaFX : public SpecialFXBase {
public:
    ~ObjectAlphaFX() override;
    bool CreateObject(engine::ILTClient* client) override;
    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool Update() override { return !IsWaitingForRemove(); }
    std::uint32_t GetSFXID() const override { return 11; }

    float Alpha() const { return cs_.alpha; }
    std::uint16_t ObjectKind() const { return kind_; }

private:
    ObjectAlphaCreateStruct cs_;
    std::uint16_t kind_ = 0;
};
