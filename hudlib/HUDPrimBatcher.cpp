/*
 * Turns arrays of lines, rectangles, textured quads and triangles into engine primitives and
 * submits them in batches of limited size. Each Draw method checks its input and gives Batch two
 * functions, one to fill an element and one to submit a batch. Batch stages elements in a vector
 * kept between calls, or uses primitives made earlier. Except for lines, the submit function also
 * binds the texture and copies the batch into the capture, if one is set. Replay sends such a
 * capture to the engine again without filling anything.
 */
#include "hudlib/HUDPrimBatcher.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes the colour apart from the top byte down: 0x80FF4020 gives alpha 0x80, red 0xFF, green 0x40
// and blue 0x20.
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

// Whether the `n` elements from `first` on were all made before, side by side and in order, each at its
// own depth already: the primitives they lie in are those copying them would give, byte for byte.
template <typename Prim>
bool MadeInPlace(const CHUDPrimBatcher::Made<Prim>& made, const float* depths, int first, int n) {
    const std::uint32_t start = made.at[first];
    if (start == kHUDPrimNotMade) return false;
    for (int k = 0; k < n; ++k) {
        // Positions 7, 8, 9 pass as one run; 7, 9, 8 do not, and Batch then handles those elements
        // one by one.
        if (made.at[first + k] != start + static_cast<std::uint32_t>(k)) return false;
        const float depth = depths[first + k];
        // Compares bits, not values, so 0.0 and -0.0 count as different. A mismatch only costs the
        // copy, which writes the wanted depth.
        for (const engine::PrimVertex& vertex : made.prims[start + static_cast<std::uint32_t>(k)].verts)
            if (std::memcmp(&vertex.z, &depth, sizeof depth) != 0) return false;
    }
    return true;
}

// Fills `batch` (built on first use with `capacity` elements) element by element through `fill` (which
// makes each element whole, from a default one) and
// submits it whenever it is full and once more for the rest. `bind` runs before each submission.
// An element made already (`made` names it) is copied from there with its own depth instead; a whole
// batch of them lying in place (MadeInPlace) is submitted from where they lie, without the copy.
// Answers the engine's answer of the last submission, or of the first that failed.
template <typename Prim, typename Fill, typename Submit>
engine::LTRESULT Batch(std::vector<Prim>& batch, int capacity, int count, Fill fill, Submit submit,
                       const CHUDPrimBatcher::Made<Prim>& made = {}, const float* depths = nullptr) {
    // Sized on first use only, so a given vector must be used with the same capacity each time.
    // Slots keep what an earlier batch left in them, which is why fill has to write the whole
    // element.
    if (batch.empty()) batch.resize(static_cast<std::size_t>(capacity));
    engine::LTRESULT result = engine::LT_OK;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        // Tried only while nothing is staged: submitting a ready run past a partly filled batch
        // would put it ahead of elements that come before it.
        if (used == 0 && made.at && depths) {
            // The batch that begins here as a whole.
            const int n = std::min(capacity, count - i);
            if (MadeInPlace(made, depths, i, n)) {
                result = submit(&made.prims[made.at[i]], n);
                if (result != engine::LT_OK) return result;
                // The loop's own step adds the last one: from i = 10 with n = 4 this gives 13, and
                // the loop goes on at 14.
                i += n - 1;
                continue;
            }
        }
        Prim& out = batch[static_cast<std::size_t>(used)];
        const std::uint32_t at = made.at ? made.at[i] : kHUDPrimNotMade;
        // This path reads depths, so depths must not be null when made.at is set; the Draw methods
        // return early on null depths.
        if (at != kHUDPrimNotMade) {
            out = made.prims[at];
            SetDepth(out, depths[i]);
        } else {
            fill(out, i);
        }
        // With a capacity of 4, ten elements staged here go out as 4, 4 and 2. Eight go out as 4
        // and 4, and used is then 0, so no empty batch follows.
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
             engine::LTRESULT result, std::int32_t effect) {
    if (!capture) return;
    // The start index is taken before the insert below. With 12 quads held and 8 arriving, the
    // record says first 12, count 8. The quads are copied because the staging vector is
    // overwritten by the next batch.
    capture->submissions.push_back({false, texture, static_cast<std::uint32_t>(capture->quads.size()),
                                    static_cast<std::uint32_t>(n), effect});
    capture->quads.insert(capture->quads.end(), batch, batch + n);
    // One failed submission marks the whole capture incomplete, and Replay then refuses it.
    if (result != engine::LT_OK) capture->complete = false;
}

void Capture(HUDPrimCapture* capture, engine::HTEXTURE texture, const engine::PrimTriangle* batch, int n,
             engine::LTRESULT result, std::int32_t effect) {
    if (!capture) return;
    // The leading true sends Replay to the triangle list; the start index counts in that list,
    // apart from the quads.
    capture->submissions.push_back({true, texture, static_cast<std::uint32_t>(capture->triangles.size()),
                                    static_cast<std::uint32_t>(n), effect});
    capture->triangles.insert(capture->triangles.end(), batch, batch + n);
    if (result != engine::LT_OK) capture->complete = false;
}

} // namespace

void CHUDPrimBatcher::FillRect(engine::ILTDrawPrim& prim, engine::PrimQuad& out, const HUDPrimRect& in, float depth) {
    // The slot may hold an earlier element, and no texture coordinates are set here, so it is
    // reset to defaults first.
    out = engine::PrimQuad();
    prim.SetPrimXYWH(&out, in.x, in.y, in.width, in.height);
    prim.SetPrimColor(&out, in.colour);
    SetDepth(out, depth);
}

void CHUDPrimBatcher::FillTexturedQuad(engine::ILTDrawPrim& prim, engine::PrimQuad& out, const HUDPrimTexQuad& in,
                                       float depth) {
    // The three setters and the depth write every field of the four corners: no default quad first.
    prim.SetPrimXYWH(&out, in.x, in.y, in.width, in.height);
    prim.SetPrimColor(&out, in.colour);
    prim.SetPrimUV(&out, in.left, in.top, in.right, in.bottom);
    SetDepth(out, depth);
}

void CHUDPrimBatcher::FillTexturedTriangle(engine::PrimTriangle& out, const HUDPrimTexTriangle& in, float depth) {
    // The reset covers the fields that the loop below does not write.
    out = engine::PrimTriangle();
    for (int v = 0; v < 3; ++v) {
        const HUDPrimTexVertex& vertex = in.verts[v];
        out.verts[v].x = vertex.x;
        out.verts[v].y = vertex.y;
        out.verts[v].u = vertex.u;
        out.verts[v].v = vertex.v;
        SetColour(out.verts[v], vertex.colour);
    }
    SetDepth(out, depth);
}

bool CHUDPrimBatcher::Replay(engine::ILTDrawPrim& prim, const HUDPrimCapture& capture, std::size_t submissions,
                             std::size_t from) {
    // A capture is replayed only on the same engine object it names. False means that nothing was
    // submitted.
    if (!capture.complete || capture.prim != &prim) return false;
    // A request beyond the end is cut to what was captured: with 3 submissions held, asking for 5
    // from index 1 replays 1 and 2. If from is at or past the end, nothing is sent and the answer
    // is still true.
    const std::size_t count = std::min(submissions, capture.submissions.size());
    for (std::size_t i = from; i < count; ++i) {
        const HUDPrimCapture::Submission& s = capture.submissions[i];
        // An effect id of -1 means none. Any other is set for this one submission and put back to
        // -1 after it, so it does not carry over to the next.
        if (s.effect != -1) prim.SetEffectShaderID(s.effect);
        prim.BindTexture(s.texture);
        if (s.triangles)
            prim.SubmitPrims(&capture.triangles[s.first], s.count);
        else
            prim.SubmitPrims(&capture.quads[s.first], s.count);
        if (s.effect != -1) prim.SetEffectShaderID(-1);
    }
    return true;
}

// Unlike the other Draw methods, this binds no texture, records no capture and answers the
// engine's result instead of the count.
int CHUDPrimBatcher::DrawLines(engine::ILTDrawPrim& prim, const HUDPrimLine* lines, const float* depths, int count) {
    if (count <= 0 || !lines || !depths) return 0;
    return static_cast<int>(Batch(
        lines_, kLineBatch, count,
        [&](engine::PrimLine& out, int i) {
            out = engine::PrimLine();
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
                                     const float* depths, int count, const Made<engine::PrimQuad>& made) {
    // With nothing to draw or an array missing, count comes back unchanged and the engine is not
    // called.
    if (count <= 0 || !rects || !depths) return count;
    const engine::LTRESULT result = Batch(
        rects_, kRectBatch, count,
        [&](engine::PrimQuad& out, int i) { FillRect(prim, out, rects[i], depths[i]); },
        [&](const engine::PrimQuad* batch, int n) {
            prim.BindTexture(texture);
            const engine::LTRESULT result = prim.SubmitPrims(batch, static_cast<std::uint32_t>(n));
            // Recorded inside the submit function, so batches submitted straight from earlier
            // primitives are captured as well as staged ones.
            Capture(capture_, texture, batch, n, result, captureEffect_);
            return result;
        },
        made, depths);
    // Success answers count, failure the engine's code as an int. Batches submitted before the
    // failing one are not taken back.
    return result == engine::LT_OK ? count : static_cast<int>(result);
}

int CHUDPrimBatcher::DrawTexturedQuads(engine::ILTDrawPrim& prim, engine::HTEXTURE texture, const HUDPrimTexQuad* quads,
                                       const float* depths, int count, const Made<engine::PrimQuad>& made) {
    if (count <= 0 || !quads || !depths) return count;
    // Quads have a staging vector of their own although rectangles use the same primitive type, so
    // each vector keeps to its own batch size.
    const engine::LTRESULT result = Batch(
        quads_, kQuadBatch, count,
        [&](engine::PrimQuad& out, int i) { FillTexturedQuad(prim, out, quads[i], depths[i]); },
        [&](const engine::PrimQuad* batch, int n) {
            prim.BindTexture(texture);
            const engine::LTRESULT result = prim.SubmitPrims(batch, static_cast<std::uint32_t>(n));
            Capture(capture_, texture, batch, n, result, captureEffect_);
            return result;
        },
        made, depths);
    return result == engine::LT_OK ? count : static_cast<int>(result);
}

int CHUDPrimBatcher::DrawTexturedTriangles(engine::ILTDrawPrim& prim, engine::HTEXTURE texture,
                                           const HUDPrimTexTriangle* triangles, const float* depths, int count,
                                           const Made<engine::PrimTriangle>& made) {
    if (count <= 0 || !triangles || !depths) return count;
    // The triangle fill writes the vertices directly, so the engine object is needed only for
    // binding and submitting.
    const engine::LTRESULT result = Batch(
        triangles_, kTriangleBatch, count,
        [&](engine::PrimTriangle& out, int i) { FillTexturedTriangle(out, triangles[i], depths[i]); },
        [&](const engine::PrimTriangle* batch, int n) {
            prim.BindTexture(texture);
            const engine::LTRESULT result = prim.SubmitPrims(batch, static_cast<std::uint32_t>(n));
            Capture(capture_, texture, batch, n, result, captureEffect_);
            return result;
        },
        made, depths);
    // As with the quads, a caller recognises success by getting its own count back.
    return result == engine::LT_OK ? count : static_cast<int>(result);
}
