// The special-effect manager: builds scene effects from special-effect messages bound to engine objects,
// keeps them in one fixed slot list per effect type (ids 0..59) and updates them every frame until they
// ask to leave, their list evicts them or the world is left.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "scene/sfx/EffectSlotList.h"
#include "scene/sfx/SpecialFXBase.h"

namespace engine {
class ILTClient;
}

class SFXCreateStruct;

class SFXMgr {
public:
    static constexpr std::uint32_t kTypeCount = 60;

    explicit SFXMgr(engine::ILTClient* client);
    ~SFXMgr();
    SFXMgr(const SFXMgr&) = delete;
    SFXMgr& operator=(const SFXMgr&) = delete;

    // The special-effect entry: decodes the 8-bit type and builds the effect (null when none is made).
    SpecialFXBase* CreateFromMessage(engine::HOBJECT object, engine::MessageReader* message);
    // Builds an effect of the type from the struct or, without one, from the message. Null when the type
    // has no pool or any step fails (the new effect is freed then).
    SpecialFXBase* CreateSFX(std::uint32_t type, SFXCreateStruct* cs, engine::MessageReader* message,
                             engine::HOBJECT object);
    // Returns a pooled effect to its type's pool (destructor run); other effects are deleted.
    static void DeleteSFX(SpecialFXBase* effect);

    void Update();
    void OnObjectRemoved(engine::HOBJECT object);
    void RemoveAll();
    SpecialFXBase* FindSFX(std::uint32_t type, engine::HOBJECT serverObject);
    EffectSlotList* GetList(std::uint32_t type);
    void OnModelKey(engine::HOBJECT object, const ModelKeyArgs* args);
    // The engine's model-key callback gives one key: passed on as a one-string argument list.
    void OnModelKey(engine::HOBJECT object, const char* key);
    void SetWaterOptions(bool showWater, bool useReflection);
    void RestoreWaterReflections();
    void ShowDamageNumber(engine::HOBJECT object, engine::MessageReader* message);

    bool ShowWater() const { return showWater_ != 0; }
    bool WaterReflection() const { return waterReflection_ != 0; }
    // Whether the device has vertex-shader level 101 and pixel-shader level 200 or better.
    bool HasShaderLevels() const;
    engine::ILTClient* Client() const { return client_; }

    static SFXMgr* Instance();
    // Frees every pool bank (module exit).
    static void PurgePools();

private:
    engine::ILTClient* client_;
    EffectSlotList lists_[kTypeCount];
    std::uint32_t showWater_ = 0;
    std::uint32_t waterReflection_ = 0;
};
