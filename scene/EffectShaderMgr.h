// The effect-shader manager: the eye object, the reflection render target and its size, the fade-in
// of objects and the per-frame state; SetShaderParams fills a shader's parameters per EffectShaderID.
#pragma once

#include <cstdint>
#include <map>

#include "engine/LTTypes.h"

namespace engine {
class EffectShader;
class EffectRenderContext;
} // namespace engine

class EffectShaderMgr {
public:
    void SetEyeObject(engine::HOBJECT object) { eyeObject_ = object; }
    engine::HOBJECT GetEyeObject() const { return eyeObject_; }
    // 1024, 512 or 256 by the larger of width and height; unchanged at 256 or less.
    void SetReflectionSize(std::int32_t width, std::int32_t height);
    std::int32_t GetReflectionSize() const { return reflectionSize_; }
    // The reflection target (made on first use), or 0 when the device's shader versions are too low.
    engine::HRENDERTARGET ReflectionTexture();
    void ReleaseReflectionTexture() { reflectionTarget_ = 0; }
    void SetShaderVersions(std::uint32_t vertex, std::uint32_t pixel);
    bool IsReflectionOn() const { return reflectionOn_; }
    void SetReflectionOn(bool on) { reflectionOn_ = on; }
    engine::HTEXTURE GetNormalMap() const { return normalMap_; }

    // 0.5 the first time an object is asked for, rising to 1.0 over 3000 ms; then 1.0 (forgotten).
    float FadeInFactor(engine::HOBJECT object);
    void EndFrame() { frameFlag_ = false; }
    bool FrameFlag() const { return frameFlag_; }

    // The engine's effect-shader callback.
    void SetShaderParams(engine::EffectShader* shader, engine::HOBJECT object, engine::EffectRenderContext* context);

private:
    // Technique with or without the reflection target (set as "reflect"); true with it.
    bool Reflect(engine::EffectShader& shader, const char* withReflection, const char* without);
    void WaterNormals(engine::EffectShader& shader, float seconds);

    engine::HOBJECT eyeObject_ = engine::kNullObject;
    std::int32_t reflectionSize_ = 256;
    engine::HRENDERTARGET reflectionTarget_ = 0;
    std::uint32_t vertexShaderVersion_ = 200;
    std::uint32_t pixelShaderVersion_ = 200;
    bool reflectionOn_ = true;
    engine::HTEXTURE normalMap_ = 0;
    bool frameFlag_ = true;
    bool prepared_ = false;
    std::map<engine::HOBJECT, std::uint32_t> fadeStarts_;
};

EffectShaderMgr& EffectShaderMgr_Instance();
EffectShaderMgr* EffectShaderMgr_Existing();
void EffectShaderMgr_Destroy();
