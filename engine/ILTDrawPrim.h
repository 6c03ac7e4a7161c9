// Screen-space primitives: coloured and textured quads, triangles and lines with per-vertex depth.
// Depth runs from 0 (nearest) to 1 (farthest); with the depth state on, a pixel is drawn when its
// depth is at most the stored one, and stores it.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

struct PrimVertex {
    float x = 0, y = 0, z = 0; // screen pixels and depth
    float u = 0, v = 0;        // texture coordinates, 0..1 across the texture
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Corners in order: top-left, top-right, bottom-right, bottom-left.
struct PrimQuad {
    PrimVertex verts[4];
};
struct PrimTriangle {
    PrimVertex verts[3];
};
struct PrimLine {
    PrimVertex verts[2];
};

// Render states of ChangeRenderState, with the values each takes.
enum PrimRenderState : std::uint32_t {
    kPrimTransform = 0, // 1: screen pixels; 2: world units projected through the draw camera
    kPrimFog = 1,       // 0: off
    kPrimDepth = 2,     // 0: no depth test or write; 1: test (less or equal) and write
    kPrimFill = 3,      // 0: wire frame; 1: solid
    kPrimBlend = 4,     // 0: replace; 1: source alpha over the target
    kPrimColorOp = 5,   // 0: vertex colour only; 3: texture times vertex colour
    kPrimAlphaOp = 6,   // 0: vertex alpha only; 3: texture alpha times vertex alpha
    kPrimClip = 7,      // 0: clip to the screen
    kPrimStateCount = 8,
};

class ILTDrawPrim : public IBase {
public:
    virtual LTRESULT ChangeRenderState(std::uint32_t state, std::uint32_t value) = 0;
    // The texture of the next submissions; 0 draws untextured.
    virtual LTRESULT BindTexture(HTEXTURE texture) = 0;
    virtual void SetPrimXYWH(PrimQuad* quad, float x, float y, float width, float height) = 0;
    virtual void SetPrimColor(PrimQuad* quad, std::uint32_t argb) = 0;
    virtual void SetPrimUV(PrimQuad* quad, float u0, float v0, float u1, float v1) = 0;
    virtual LTRESULT SubmitPrims(const PrimQuad* quads, std::uint32_t count) = 0;
    virtual LTRESULT SubmitPrims(const PrimTriangle* triangles, std::uint32_t count) = 0;
    virtual LTRESULT SubmitPrims(const PrimLine* lines, std::uint32_t count) = 0;
    // The effect shader of the next submissions; -1 for none. An implementation without effect shaders
    // draws plainly.
    virtual LTRESULT SetEffectShaderID(std::int32_t id) {
        (void)id;
        return LT_OK;
    }
    // The camera world-space submissions are projected through (kNullObject: none).
    virtual LTRESULT SetCamera(HOBJECT camera) {
        (void)camera;
        return LT_OK;
    }

protected:
    ~ILTDrawPrim() = default;
};

} // namespace engine
