#include "hudlib/HUDPrimBatcher.h"

namespace {

void SetColour(engine::PrimVertex& vertex, std::uint32_t argb) {
    vertex.a = static_cast<std::uint8_t>(argb >> 24);
    vertex.r = static_cast<std::uint8_t>(argb >> 16);
    vertex.g = static_cast<std::uint8_t>(argb >> 8);
    vertex.b = static_cast<std::uint8_t>(argb);
}

template <typename Prim>
void SetDepth(Prim& prim, float depth) {
    for (engine::PrimVertex& vertex : prim.verts) vertex.z = depth;
}

// Fills `batch` (built on first use with `capacity` elements) element by element through `fill` and
// submits it whenever it is full and once more for the rest. `bind` runs before each submission.
// Answers the engine's answer of the last submission, or of the first that failed.
template <typename Prim, typename Fill, typename Submit>
engine::LTRESULT Batch(std::vector<Prim>& batch, int capacity, int count, Fill fill, Submit submit) {
    if (batch.empty()) batch.resize(static_cast<std::size_t>(capacity));
    engine::LTRESULT result = engine::LT_OK;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        batch[static_cast<std::size_t>(used)] = Prim();
        fill(batch[static_cast<std::size_t>(used)], i);
        if (++used == capacity) {
            result = submit(batch.data(), used);
            used = 0;
            if (result != engine::LT_OK) return result;
        }
    }
    if (used > 0) result = submit(batch.data(), used);
    return result;
}

void Capture(HUDPrimCapture* capture, engine::HTEXTURE texture, const engine::PrimQuad* batch, int n,
             engine::LTRESULT result) {
    if (!capture) return;
    capture->submissions.push_back({false, texture, static_cast<std::uint32_t>(capture->quads.size()),
                                    static_cast<std::uint32_t>(n)});
    capture->quads.insert(capture->quads.end(), batch, batch + n);
    if (result != engine::LT_OK) capture->complete = false;
}

void Capture(HUDPrimCapture* capture, engine::HTEXTURE texture, const engine::PrimTriangle* batch, int n,
             engine::LTRESULT result) {
    if (!capture) return;
    capture->submissions.push_back({true, texture, static_cast<std::uint32_t>(capture->triangles.size()),
                                    static_cast<std::uint32_t>(n)});
    capture->triangles.insert(capture->triangles.end(), batch, batch + n);
    if (result != engine::LT_OK) capture->complete = false;
}

} // namespace

bool CHUDPrimBatcher::Replay(engine::ILTDrawPrim& prim, const HUDPrimCapture& capture) {
    if (!capture.complete || capture.prim != &prim) return false;
    for (const HUDPrimCapture::Submission& s : capture.submissions) {
        prim.BindTexture(s.texture);
        if (s.triangles)
            prim.SubmitPrims(&capture.triangles[s.first], s.count);
        else
            prim.SubmitPrims(&capture.quads[s.first], s.count);
    }
    return true;
}

int CHUDPrimBatcher::DrawLines(engine::ILTDrawPrim& prim, const HUDPrimLine* lines, const float* depths, int count) {
    if (count <= 0 || !lines || !depths) return 0;
    return static_cast<int>(Batch(
        lines_, kLineBatch, count,
        [&](engine::PrimLine& out, int i) {
            const HUDPrimLine& in = lines[i];
            out.verts[0].x = in.x0;
            out.verts[0].y = in.y0;
            out.verts[1].x = in.x1;
            out.verts[1].y = in.y1;
            for (engine::PrimVertex& vertex : out.verts) SetColour(vertex, in.colour);
            SetDepth(out, depths[i]);
        },
        [&](const engine::PrimLine* batch, int n) { return prim.SubmitPrims(batch, static_cast<std::uint32_t>(n)); }));
}

int CHUDPrimBatcher::DrawFilledRects(engine::ILTDrawPrim& prim, engine::HTEXTURE texture, const HUDPrimRect* rects,
                                     const float* depths, int count) {
    if (count <= 0 || !rects || !depths) return count;
    const engine::LTRESULT result = Batch(
        rects_, kRectBatch, count,
        [&](engine::PrimQuad& out, int i) {
            const HUDPrimRect& in = rects[i];
            prim.SetPrimXYWH(&out, in.x, in.y, in.width, in.height);
            prim.SetPrimColor(&out, in.colour);
            SetDepth(out, depths[i]);
        },
        [&](const engine::PrimQuad* batch, int n) {
            prim.BindTexture(texture);
            const engine::LTRESULT result = prim.SubmitPrims(batch, static_cast<std::uint32_t>(n));
            Capture(capture_, texture, batch, n, result);
            return result;
        });
    return result == engine::LT_OK ? count : static_cast<int>(result);
}

int CHUDPrimBatcher::DrawTexturedQuads(engine::ILTDrawPrim& prim, engine::HTEXTURE texture, const HUDPrimTexQuad* quads,
                                       const float* depths, int count) {
    if (count <= 0 || !quads || !depths) return count;
    const engine::LTRESULT result = Batch(
        quads_, kQuadBatch, count,
        [&](engine::PrimQuad& out, int i) {
            const HUDPrimTexQuad& in = quads[i];
            prim.SetPrimXYWH(&out, in.x, in.y, in.width, in.height);
            prim.SetPrimColor(&out, in.colour);
            prim.SetPrimUV(&out, in.left, in.top, in.right, in.bottom);
            SetDepth(out, depths[i]);
        },
        [&](const engine::PrimQuad* batch, int n) {
            prim.BindTexture(texture);
            const engine::LTRESULT result = prim.SubmitPrims(batch, static_cast<std::uint32_t>(n));
            Capture(capture_, texture, batch, n, result);
            return result;
        });
    return result == engine::LT_OK ? count : static_cast<int>(result);
}

int CHUDPrimBatcher::DrawTexturedTriangles(engine::ILTDrawPrim& prim, engine::HTEXTURE texture,
                                           const HUDPrimTexTriangle* triangles, const float* depths, int count) {
    if (count <= 0 || !triangles || !depths) return count;
    const engine::LTRESULT result = Batch(
        triangles_, kTriangleBatch, count,
        [&](engine::PrimTriangle& out, int i) {
            for (int v = 0; v < 3; ++v) {
                const HUDPrimTexVertex& in = triangles[i].verts[v];
                out.verts[v].x = in.x;
                out.verts[v].y = in.y;
                out.verts[v].u = in.u;
                out.verts[v].v = in.v;
                SetColour(out.verts[v], in.colour);
            }
            SetDepth(out, depths[i]);
        },
        [&](const engine::PrimTriangle* batch, int n) {
            prim.BindTexture(texture);
            const engine::LTRESULT result = prim.SubmitPrims(batch, static_cast<std::uint32_t>(n));
            Capture(capture_, texture, batch, n, result);
            return result;
        });
    return result == engine::LT_OK ? count : static_cast<int>(result);
}
