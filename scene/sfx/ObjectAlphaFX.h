// Object alpha (effect type 11): makes the object that carried the message translucent. Only the alpha
// of the message acts; the other fields are read to keep the message in step.
#pragma once

#include <cstdint>

#include "scene/SFXCreateStruct.h"
#include "scene/sfx/SpecialFXBase.h"

struct ObjectAlphaCreateStruct : public SFXCreateStruct {
    std::uint32_t flagA = 0; // 1 bit
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
    engine::LTVector vectors[3];
    std::uint32_t byteA = 0;
    std::uint32_t flagB = 0; // 1 bit
    std::uint32_t byteB = 0;
    engine::LTVector vectorD;
    std::uint32_t valueC = 0;
    std::uint32_t valueD = 0;
    std::uint32_t valueE = 0;
    std::uint32_t byteC = 0;
    float alpha = 1.0f;

    void Read(engine::MessageReader* reader) override;
    void Write(engine::MessageWriter* writer) const override;
};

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
