// A primitive sink for the benchmarks: it takes what the HUD hands to the engine and counts it, so that a
// timing is the shell's own work and not a rasteriser's. The quads' vertices are written by its setters as
// the host writes them, and each submission is copied out as an engine copies it into its vertex buffer,
// so that the HUD's share of handing primitives over is in the figures.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/ILTDrawPrim.h"

namespace benchscreen {

// Counts what the HUD hands to the engine: batches submitted and textures bound; keeps the quads of
// one frame with their texture and render states while `capture` is set.
class CountingDrawPrim : public engine::ILTDrawPrim {
public:
    struct Batch {
        engine::HTEXTURE texture;
        bool depth, blend, modulate;
        std::vector<engine::PrimQuad> quads;
    };
    const char* GetClassName() override { return "CountingDrawPrim"; }
    engine::LTRESULT ChangeRenderState(std::uint32_t state, std::uint32_t value) override {
        if (state < engine::kPrimStateCount) states[state] = value;
        return engine::LT_OK;
    }
    engine::LTRESULT BindTexture(engine::HTEXTURE texture) override {
        ++binds;
        if (countDistinct && (texture != current || bound.empty())) bound.insert(texture);
        current = texture;
        return engine::LT_OK;
    }
    // Filled as the host fills them.
    void SetPrimXYWH(engine::PrimQuad* q, float x, float y, float w, float h) override {
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i) {
            q->verts[i].x = xs[i];
            q->verts[i].y = ys[i];
        }
    }
    void SetPrimColor(engine::PrimQuad* q, std::uint32_t argb) override {
        for (auto& v : q->verts) {
            v.a = std::uint8_t(argb >> 24);
            v.r = std::uint8_t(argb >> 16);
            v.g = std::uint8_t(argb >> 8);
            v.b = std::uint8_t(argb);
        }
    }
    void SetPrimUV(engine::PrimQuad* q, float u0, float v0, float u1, float v1) override {
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            q->verts[i].u = us[i];
            q->verts[i].v = vs[i];
        }
    }
    engine::LTRESULT SubmitPrims(const engine::PrimQuad* quads, std::uint32_t n) override {
        if (capture)
            captured.push_back(Batch{current, states[engine::kPrimDepth] != 0, states[engine::kPrimBlend] != 0,
                                     states[engine::kPrimColorOp] != 0, std::vector<engine::PrimQuad>(quads, quads + n)});
        quadUpload.assign(quads, quads + n);
        return Count(n);
    }
    engine::LTRESULT SubmitPrims(const engine::PrimTriangle* triangles, std::uint32_t n) override {
        triangleUpload.assign(triangles, triangles + n);
        return Count(n);
    }
    engine::LTRESULT SubmitPrims(const engine::PrimLine*, std::uint32_t n) override { return Count(n); }
    std::int64_t submits = 0, prims = 0, binds = 0;
    std::unordered_set<engine::HTEXTURE> bound; // distinct textures bound, while `countDistinct` is set
    bool countDistinct = false;
    std::uint32_t states[engine::kPrimStateCount] = {1, 0, 1, 1, 1, 3, 3, 0};
    engine::HTEXTURE current = 0;
    bool capture = false;
    std::vector<Batch> captured;
    // The engine's vertex buffers: the last submission of each kind.
    std::vector<engine::PrimQuad> quadUpload;
    std::vector<engine::PrimTriangle> triangleUpload;

private:
    engine::LTRESULT Count(std::uint32_t n) {
        ++submits;
        prims += n;
        return engine::LT_OK;
    }
};

} // namespace benchscreen
