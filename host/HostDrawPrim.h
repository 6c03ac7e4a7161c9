// Draw primitives into the host's software framebuffer. Every call that draws or changes a state holds the
// drawing device's lock (EngineHost::DeviceMutex): the module draws from more than one thread.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ILTDrawPrim.h"
#include "host/EngineHost.h"

namespace host {

class HostDrawPrim : public engine::ILTDrawPrim {
public:
    explicit HostDrawPrim(EngineHost& host);
    const char* GetClassName() override { return "HostDrawPrim"; }
    engine::LTRESULT ChangeRenderState(std::uint32_t state, std::uint32_t value) override;
    engine::LTRESULT BindTexture(engine::HTEXTURE texture) override;
    void SetPrimXYWH(engine::PrimQuad* quad, float x, float y, float width, float height) override;
    void SetPrimColor(engine::PrimQuad* quad, std::uint32_t argb) override;
    void SetPrimUV(engine::PrimQuad* quad, float u0, float v0, float u1, float v1) override;
    engine::LTRESULT SubmitPrims(const engine::PrimQuad* quads, std::uint32_t count) override;
    engine::LTRESULT SubmitPrims(const engine::PrimTriangle* triangles, std::uint32_t count) override;
    engine::LTRESULT SubmitPrims(const engine::PrimLine* lines, std::uint32_t count) override;
    // Effect shaders are recorded, not run: the primitives are drawn plainly.
    engine::LTRESULT SetEffectShaderID(std::int32_t id) override;
    // World-space lines (transform state 2) are projected through this camera object.
    engine::LTRESULT SetCamera(engine::HOBJECT camera) override;

    std::uint32_t State(std::uint32_t state) const { return state < engine::kPrimStateCount ? states_[state] : 0; }
    std::uint64_t submissions = 0;
    // The effect shader id of every quad submission made while one was set, in order.
    std::vector<std::int32_t> effectSubmissions;
    // Every accepted render-state change {state, value}, in order (tests clear it).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stateChanges;

private:
    SoftwareFramebuffer::States Current() const;
    const SoftwareFramebuffer::Texels* Texels();
    // The screen point of a world point through the draw camera; false behind it or without one.
    bool Project(engine::PrimVertex& vertex) const;

    EngineHost& host_;
    std::uint32_t states_[engine::kPrimStateCount];
    engine::HTEXTURE bound_ = 0;
    std::int32_t effect_ = -1;
    engine::HOBJECT camera_ = engine::kNullObject;
    SoftwareFramebuffer::Texels texels_;
};

} // namespace host
