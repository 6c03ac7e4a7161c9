/*
 * Stands in for rendering by keeping a record of each request and handing back handles or
 * recording shaders. Render targets get running numbers, while effect shaders are stored by id and
 * found again through that id. Public fail switches make chosen requests fail, and pool and shader
 * requests are logged even then.
 */
#include "host/HostRenderMgr.h"

namespace host {

engine::LTRESULT HostRenderMgr::CreateRenderTarget(std::uint32_t width, std::uint32_t height,
                                                   engine::HRENDERTARGET* target) {
    // A refused request uses up no handle and adds no entry to renderTargets.
    if (!target || width == 0 || height == 0 || failRenderTargets) return engine::LT_INVALIDPARAMS;
    renderTargets.emplace_back(width, height);
    *target = next_++;
    return engine::LT_OK;
}

engine::LTRESULT HostRenderMgr::CopyBackBuffer() {
    // A frame's counter starts at 0 on its first copy.
    ++backBufferCopies[host_.FrameCount()];
    return engine::LT_OK;
}

engine::LTRESULT HostRenderMgr::SetBackBufferTexture(engine::EffectShader* shader, const char* name) {
    if (!shader || !name) return engine::LT_INVALIDPARAMS;
    // The pointer must be the shader stored here under its id; for another shader the call
    // succeeds but records nothing.
    if (auto* recording = Shader(std::int32_t(shader->effectShaderId)); recording == shader)
        recording->Record("backbuffer", name, {});
    return engine::LT_OK;
}

engine::LTRESULT HostRenderMgr::MakeEffectPool(std::uint32_t pool) {
    effectPools.push_back(pool);
    return failPools ? engine::LT_ERROR : engine::LT_OK;
}

engine::LTRESULT HostRenderMgr::LoadEffectShader(const char* fileName, std::int32_t id,
                                                 const engine::VertexElement* layout, std::uint32_t layoutBytes,
                                                 std::uint32_t pool) {
    HostShaderLoad load;
    load.fileName = fileName ? fileName : "";
    load.id = id;
    load.layoutBytes = layoutBytes;
    load.pool = pool;
    // The elements up to the end marker, never past the bytes given.
    for (std::uint32_t i = 0; layout && i < layoutBytes / sizeof(engine::VertexElement); ++i) {
        if (layout[i].stream == 0xFF) break;
        load.layout.push_back(layout[i]);
    }
    // Logged before the failure check, so failed loads show up too.
    shaderLoads.push_back(load);
    if (!fileName || failLoads.count(fileName)) return engine::LT_MISSINGFILE;
    // Loading an id again destroys its previous shader, so pointers from FindEffectShader do not
    // survive that.
    shaders_[id] = std::make_unique<HostEffectShader>(std::uint32_t(id));
    return engine::LT_OK;
}

engine::EffectShader* HostRenderMgr::FindEffectShader(std::int32_t id) {
    return Shader(id);
}

HostEffectShader* HostRenderMgr::Shader(std::int32_t id) {
    auto it = shaders_.find(id);
    return it == shaders_.end() ? nullptr : it->second.get();
}

} // namespace host
