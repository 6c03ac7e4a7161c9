#include "scene/EffectShaderMgr.h"

#include <memory>

#include "platform/Clock.h"
#include "shell/EngineInterfaces.h"

namespace {
std::unique_ptr<EffectShaderMgr> g_effectShaderMgr;
constexpr std::uint32_t kFadeInMs = 3000;
} // namespace

EffectShaderMgr& EffectShaderMgr_Instance() {
    if (!g_effectShaderMgr) g_effectShaderMgr = std::make_unique<EffectShaderMgr>();
    return *g_effectShaderMgr;
}

EffectShaderMgr* EffectShaderMgr_Existing() {
    return g_effectShaderMgr.get();
}

void EffectShaderMgr_Destroy() {
    g_effectShaderMgr.reset();
}

void EffectShaderMgr::SetReflectionSize(std::int32_t width, std::int32_t height) {
    const std::int32_t larger = width > height ? width : height;
    if (larger > 1024)
        reflectionSize_ = 1024;
    else if (larger > 512)
        reflectionSize_ = 512;
    else if (larger > 256)
        reflectionSize_ = 256;
}

void EffectShaderMgr::SetShaderVersions(std::uint32_t vertex, std::uint32_t pixel) {
    vertexShaderVersion_ = vertex;
    pixelShaderVersion_ = pixel;
}

engine::HRENDERTARGET EffectShaderMgr::ReflectionTexture() {
    if (vertexShaderVersion_ < 101 || pixelShaderVersion_ < 200) return 0;
    if (!reflectionTarget_ && g_pLTRenderMgr)
        g_pLTRenderMgr->CreateRenderTarget(std::uint32_t(reflectionSize_), std::uint32_t(reflectionSize_),
                                           &reflectionTarget_);
    return reflectionTarget_;
}

float EffectShaderMgr::FadeInFactor(engine::HOBJECT object) {
    const std::uint32_t now = platform::GetTickCountMs();
    auto it = fadeStarts_.find(object);
    if (it == fadeStarts_.end()) {
        fadeStarts_[object] = now;
        return 0.5f;
    }
    const std::uint32_t elapsed = now - it->second;
    if (elapsed >= kFadeInMs) {
        fadeStarts_.erase(it);
        return 1.0f;
    }
    return 0.5f + 0.5f * float(elapsed) / float(kFadeInMs);
}
