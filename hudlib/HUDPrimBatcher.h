// The HUD's batched 2-D drawing: element records are turned into the engine's screen primitives in
// fixed arrays (1024 lines, 1024 flat quads, 1024 textured quads, 128 textured triangles, each built on
// first use) and submitted a full array at a time, then the rest. Every vertex takes its element's depth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ILTDrawPrim.h"

struct HUDPrimLine {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint32_t colour = 0; // 0xAARRGGBB
};

struct HUDPrimRect {
    float x = 0, y = 0, width = 0, height = 0;
    std::uint32_t colour = 0;
};

struct HUDPrimTexQuad {
    float x = 0, y = 0, width = 0, height = 0;
    float left = 0, top = 0, right = 0, bottom = 0; // texture coordinates
    std::uint32_t colour = 0;
};

struct HUDPrimTexVertex {
    float x = 0, y = 0, u = 0, v = 0;
    std::uint32_t colour = 0;
};

struct HUDPrimTexTriangle {
    HUDPrimTexVertex verts[3];
};

// What a batcher handed one primitive interface while it was capturing: each submission with its texture
// and primitives, ready to be made again as they are.
struct HUDPrimCapture {
    struct Submission {
        bool triangles;
        engine::HTEXTURE texture;
        std::uint32_t first;
        std::uint32_t count;
        std::int32_t effect; // the effect shader it was drawn through; -1: none
    };
    std::vector<Submission> submissions;
    std::vector<engine::PrimQuad> quads;
    std::vector<engine::PrimTriangle> triangles;
    const engine::ILTDrawPrim* prim = nullptr; // what it was captured for
    std::uint64_t attachment = 0;              // and which attachment of it (set by the capturer)
    bool complete = false;                     // false: not captured whole, or a submission failed

    void Clear() {
        submissions.clear();
        quads.clear();
        triangles.clear();
        prim = nullptr;
        attachment = 0;
        complete = false;
    }
};

// Where the primitives of elements made before lie (see CHUDPrimBatcher::Made).
constexpr std::uint32_t kHUDPrimNotMade = ~std::uint32_t{0};
template <typename Prim>
struct HUDPrimMade {
    const Prim* prims = nullptr;
    const std::uint32_t* at = nullptr;
};

class CHUDPrimBatcher {
public:
    static constexpr int kLineBatch = 1024;
    static constexpr int kRectBatch = 1024;
    static constexpr int kQuadBatch = 1024;
    static constexpr int kTriangleBatch = 128;

    // Lines are drawn without binding a texture; the other kinds bind `texture` (0: untextured) before
    // each submission. Lines answer the engine's answer (0 when nothing is drawn); the others answer the
    // count, or the engine's answer of a submission that failed (the rest is then not drawn).
    int DrawLines(engine::ILTDrawPrim& prim, const HUDPrimLine* lines, const float* depths, int count);
    // Elements whose primitive was made before on the same interface (kept from an earlier batching of the
    // same element): `at[i]` is the place of element i's primitive in `prims`, or kHUDPrimNotMade. Such a primitive
    // is copied and given the element's depth, which is what making it again would give.
    template <typename Prim>
    using Made = HUDPrimMade<Prim>;

    int DrawFilledRects(engine::ILTDrawPrim& prim, engine::HTEXTURE texture, const HUDPrimRect* rects,
                        const float* depths, int count, const Made<engine::PrimQuad>& made = {});
    int DrawTexturedQuads(engine::ILTDrawPrim& prim, engine::HTEXTURE texture, const HUDPrimTexQuad* quads,
                          const float* depths, int count, const Made<engine::PrimQuad>& made = {});
    int DrawTexturedTriangles(engine::ILTDrawPrim& prim, engine::HTEXTURE texture, const HUDPrimTexTriangle* triangles,
                              const float* depths, int count, const Made<engine::PrimTriangle>& made = {});

    // One element made into the engine's primitive exactly as the drawing calls above make it (so a
    // captured primitive can be made again for a changed element in place).
    static void FillRect(engine::ILTDrawPrim& prim, engine::PrimQuad& out, const HUDPrimRect& in, float depth);
    static void FillTexturedQuad(engine::ILTDrawPrim& prim, engine::PrimQuad& out, const HUDPrimTexQuad& in,
                                 float depth);
    static void FillTexturedTriangle(engine::PrimTriangle& out, const HUDPrimTexTriangle& in, float depth);

    // While a capture is set, every quad and triangle submission (not lines) is copied into it as well.
    void SetCapture(HUDPrimCapture* capture) { capture_ = capture; }
    // The effect shader the submissions captured next are drawn through (-1: none), set by the caller on the
    // interface as well.
    void SetCaptureEffect(std::int32_t effect) { captureEffect_ = effect; }
    // Makes the captured submissions again on `prim` (those before `submissions`, from `from` on); false (and
    // nothing made) when the capture is not whole or was made for another interface.
    static bool Replay(engine::ILTDrawPrim& prim, const HUDPrimCapture& capture,
                       std::size_t submissions = static_cast<std::size_t>(-1), std::size_t from = 0);

private:
    HUDPrimCapture* capture_ = nullptr;
    std::int32_t captureEffect_ = -1;
    std::vector<engine::PrimLine> lines_;
    std::vector<engine::PrimQuad> rects_;
    std::vector<engine::PrimQuad> quads_;
    std::vector<engine::PrimTriangle> triangles_;
};
