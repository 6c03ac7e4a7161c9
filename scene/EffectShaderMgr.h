// The effect-shader manager: loads the effect shaders with their vertex layouts and asks the device
// for its shader versions; owns the reflection texture, the water normal texture and the fade-in of
// objects; SetShaderParams fills a shader's parameters per EffectShaderID each time the engine draws.
#pragma once

#include <cstdint>
#include <map>

#include "engine/LTTypes.h"

namespace engine {
class EffectShader;
class EffectRenderContext;
struct VertexElement;
} // namespace engine

class EffectShaderMgr {
public:
    // Loads every shader and queries the device (CreateEffectPools).
    EffectShaderMgr();
    ~EffectShaderMgr();
    EffectShaderMgr(const EffectShaderMgr&) = delete;
    EffectShaderMgr& operator=(const EffectShaderMgr&) = delete;

    void SetEyeObject(engine::HOBJECT object) { eyeObject_ = object; }
    engine::HOBJECT GetEyeObject() const { return eyeObject_; }
    // 1024, 512 or 256 square by the larger of a and b; unchanged at 256 or less.
    void SetReflectionSize(std::int32_t a, std::int32_t b);
    std::int32_t GetReflectionWidth() const { return reflectionWidth_; }
    std::int32_t GetReflectionHeight() const { return reflectionHeight_; }
    void SetReflectionEnabled(bool enabled) { reflectionEnabled_ = enabled; }
    bool IsReflectionEnabled() const { return reflectionEnabled_; }

    // Levels major * 100 + minor of the device's shader versions (0 until queried).
    static std::int32_t VertexShaderLevel();
    static std::int32_t PixelShaderLevel();

    // The reflection texture (made on first use), or 0 below vertex level 101 or pixel level 200.
    engine::HTEXTURE ReflectionTexture();
    // Drops the reflection texture (device lost); it is made again on next use.
    void ReleaseReflectionTexture();
    // "Textures/WaterNormal2.dtx", loaded on first use.
    engine::HTEXTURE WaterNormalTexture();

    // 0.5 at an object's first fading draw, rising to 1.0 over 3000 ms; after that 1.0, the object is
    // forgotten and bit 0x100 of its kind-2 flags cleared.
    float FadeInFactor(engine::HOBJECT object);
    // Once per rendered frame: the back buffer may be copied again.
    void EndFrame() { backBufferCopied_ = false; }

    // The engine's effect-shader callback.
    void SetShaderParams(engine::EffectShader* shader, engine::HOBJECT object, engine::EffectRenderContext* context);

    // Start-up loading: the effect pool, every shader of the table, the device query and the screen's
    // render target; always 0.
    int CreateEffectPools();
    // The engine's result, 0 on success; a loaded shader gets its first valid technique.
    int LoadEffectShader(const char* fileName, std::int32_t id, const engine::VertexElement* layout,
                         std::uint32_t layoutBytes, std::uint32_t pool);
    // 0, or 1 when the device cannot be asked.
    int QueryGraphicDevice();

private:
    // Started on first use; each use gives the seconds since the start and, past 20000 ms, restarts it
    // for the next use.
    struct WaterClock {
        bool started = false;
        std::uint32_t start = 0;
    };
    static float WaterSeconds(WaterClock& clock);
    // Technique with or without the reflection texture (set as "reflect"); true with it.
    bool Reflect(engine::EffectShader& shader, const char* withReflection, const char* without);

    engine::HOBJECT eyeObject_ = engine::kNullObject;
    bool backBufferCopied_ = false;
    engine::HTEXTURE reflectionTexture_ = 0;
    engine::HTEXTURE waterNormalTexture_ = 0;
    std::int32_t reflectionWidth_ = 512;
    std::int32_t reflectionHeight_ = 512;
    std::map<engine::HOBJECT, std::uint32_t> fadeIns_;
    bool reflectionEnabled_ = false;
    // The water clocks of the fake-water shaders 35 and 37.
    WaterClock waterClock_;
    WaterClock staticWaterClock_;
};

EffectShaderMgr& EffectShaderMgr_Instance();
EffectShaderMgr* EffectShaderMgr_Existing();
void EffectShaderMgr_Destroy();
