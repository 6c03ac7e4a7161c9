// Engine render targets and effect shaders: the operations the scene code calls.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

class EffectShader;

class ILTRenderMgr : public IBase {
public:
    virtual LTRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height, HRENDERTARGET* target) = 0;
    // Refraction support of the effect shaders: made ready once, then the back buffer is bound to a
    // shader parameter ("backbuffer").
    virtual LTRESULT PrepareBackBuffer() { return LT_OK; }
    virtual LTRESULT BindBackBuffer(EffectShader* shader, const char* name) { return LT_OK; }

    // The render-target pass: prepared, installed (1) as the target of the next camera render, ended.
    virtual LTRESULT BeginRenderTarget() { return LT_OK; }
    virtual LTRESULT InstallRenderTarget(std::uint32_t install) { return LT_OK; }
    virtual LTRESULT EndRenderTarget() { return LT_OK; }

protected:
    ~ILTRenderMgr() = default;
};

} // namespace engine
