// The host's render manager: render targets, effect pools and effect shaders as recorded state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ILTRenderMgr.h"
#include "engine/VertexElement.h"
#include "host/EngineHost.h"
#include "host/HostEffectShader.h"

namespace host {

// One LoadEffectShader call: the file, the id, the layout's elements up to the end marker and the
// byte size handed with it.
struct HostShaderLoad {
    std::string fileName;
    std::int32_t id = 0;
    std::vector<engine::VertexElement> layout;
    std::uint32_t layoutBytes = 0;
    std::uint32_t pool = 0;
};

class HostRenderMgr : public engine::ILTRenderMgr {
public:
    explicit HostRenderMgr(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostRenderMgr"; }
    engine::LTRESULT CreateRenderTarget(std::uint32_t width, std::uint32_t height,
                                        engine::HRENDERTARGET* target) override;
    engine::LTRESULT CopyBackBuffer() override;
    engine::LTRESULT SetBackBufferTexture(engine::EffectShader* shader, const char* name) override;

    // Effect shaders: a file named in failLoads does not load; the others become HostEffectShaders.
    engine::LTRESULT MakeEffectPool(std::uint32_t pool) override;
    engine::LTRESULT LoadEffectShader(const char* fileName, std::int32_t id, const engine::VertexElement* layout,
                                      std::uint32_t layoutBytes, std::uint32_t pool) override;
    engine::EffectShader* FindEffectShader(std::int32_t id) override;
    HostEffectShader* Shader(std::int32_t id);

    std::vector<std::uint32_t> effectPools;
    bool failPools = false;
    std::vector<HostShaderLoad> shaderLoads;
    std::set<std::string> failLoads;
    // Render targets made, by width and height.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> renderTargets;
    bool failRenderTargets = false;
    // Back-buffer copies by frame number.
    std::map<std::uint64_t, std::uint32_t> backBufferCopies;

private:
    EngineHost& host_;
    engine::HRENDERTARGET next_ = 1;
    std::map<std::int32_t, std::unique_ptr<HostEffectShader>> shaders_;
};

} // namespace host
