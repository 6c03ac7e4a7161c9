// Engine render targets and effect shaders: the operations the scene code calls.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

class EffectShader;
struct VertexElement;

class ILTRenderMgr : public IBase {
public:
    virtual LTRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height, HRENDERTARGET* target) = 0;
    // Refraction support of the effect shaders: the back buffer is copied (once per frame is enough),
    // then the copy is bound to a shader parameter ("backbuffer").
    virtual LTRESULT CopyBackBuffer() { return LT_OK; }
    virtual LTRESULT SetBackBufferTexture(EffectShader* shader, const char* name) { return LT_OK; }

    // The render-target pass: prepared, installed (1) as the target of the next camera render, ended.
    virtual LTRESULT BeginRenderTarget() { return LT_OK; }
    virtual LTRESULT InstallRenderTarget(std::uint32_t install) { return LT_OK; }
    virtual LTRESULT EndRenderTarget() { return LT_OK; }

    // Effect shaders: a shared parameter pool, then each shader from its compiled file under its
    // EffectShaderID with its vertex layout (layoutBytes counts 8 bytes per element, the end marker
    // included; no layout: null and 0). LoadEffectShader answers 0 on success.
    virtual LTRESULT MakeEffectPool(std::uint32_t pool) { return LT_UNSUPPORTED; }
    virtual LTRESULT LoadEffectShader(const char* fileName, std::int32_t id, const VertexElement* layout,
                                      std::uint32_t layoutBytes, std::uint32_t pool) {
        return LT_UNSUPPORTED;
    }
    virtual EffectShader* FindEffectShader(std::int32_t id) { return nullptr; }

protected:
    ~ILTRenderMgr() = default;
};

} // namespace engine
