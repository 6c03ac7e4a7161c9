// A primitive interface for tests that records every submission instead of drawing it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ILTDrawPrim.h"

// Records every submission: its kind, size, the texture bound before it (-1: none since the last
// submission) and the vertices.
class RecordingDrawPrim : public engine::ILTDrawPrim {
public:
    struct Submission {
        char kind; // 'q' quads, 't' triangles, 'l' lines
        std::uint32_t count;
        long long texture;
        std::vector<engine::PrimVertex> verts;
        std::int32_t effect; // the effect shader set when it was submitted (-1: none)
    };

    const char* GetClassName() override { return "RecordingDrawPrim"; }
    engine::LTRESULT ChangeRenderState(std::uint32_t, std::uint32_t) override { return engine::LT_OK; }
    engine::LTRESULT SetEffectShaderID(std::int32_t id) override {
        effect_ = id;
        return engine::LT_OK;
    }
    engine::LTRESULT BindTexture(engine::HTEXTURE texture) override {
        bound_ = texture;
        return engine::LT_OK;
    }
    void SetPrimXYWH(engine::PrimQuad* quad, float x, float y, float width, float height) override {
        const float xs[4] = {x, x + width, x + width, x};
        const float ys[4] = {y, y, y + height, y + height};
        for (int i = 0; i < 4; ++i) {
            quad->verts[i].x = xs[i];
            quad->verts[i].y = ys[i];
            quad->verts[i].z = -5; // whatever the engine leaves, the batch sets the depth
        }
    }
    void SetPrimColor(engine::PrimQuad* quad, std::uint32_t argb) override {
        for (auto& v : quad->verts) {
            v.a = static_cast<std::uint8_t>(argb >> 24);
            v.r = static_cast<std::uint8_t>(argb >> 16);
            v.g = static_cast<std::uint8_t>(argb >> 8);
            v.b = static_cast<std::uint8_t>(argb);
        }
    }
    void SetPrimUV(engine::PrimQuad* quad, float u0, float v0, float u1, float v1) override {
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            quad->verts[i].u = us[i];
            quad->verts[i].v = vs[i];
        }
    }
    engine::LTRESULT SubmitPrims(const engine::PrimQuad* quads, std::uint32_t count) override {
        return Record('q', &quads->verts[0], count * 4, count);
    }
    engine::LTRESULT SubmitPrims(const engine::PrimTriangle* triangles, std::uint32_t count) override {
        return Record('t', &triangles->verts[0], count * 3, count);
    }
    engine::LTRESULT SubmitPrims(const engine::PrimLine* lines, std::uint32_t count) override {
        return Record('l', &lines->verts[0], count * 2, count);
    }

    std::vector<Submission> submissions;
    int failAt = -1; // index of a submission that fails

private:
    engine::LTRESULT Record(char kind, const engine::PrimVertex* verts, std::uint32_t vertCount, std::uint32_t count) {
        submissions.push_back({kind, count, bound_, std::vector<engine::PrimVertex>(verts, verts + vertCount), effect_});
        bound_ = -1;
        return static_cast<int>(submissions.size()) - 1 == failAt ? engine::LT_ERROR : engine::LT_OK;
    }
    long long bound_ = -1;
    std::int32_t effect_ = -1;
};
