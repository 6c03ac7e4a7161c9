#include "hudlib/HUDRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

#include "hudlib/HUDDrawRecording.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextureOpacity.h"

// Kept with the renderer's segments, so not in the anonymous namespace.
namespace hud_renderer_area {

// A screen area in pixels, right and bottom excluded.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return !(left < right && top < bottom); }
    bool Meets(const Box& o) const {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void Join(const Box& o) {
        if (o.Empty()) return;
        if (Empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

} // namespace hud_renderer_area

namespace {

using hud_renderer_area::Box;

HUDPrimRect ToPrim(const HUDFillRect& r) {
    HUDPrimRect p;
    p.x = static_cast<float>(r.x);
    p.y = static_cast<float>(r.y);
    p.width = static_cast<float>(r.width);
    p.height = static_cast<float>(r.height);
    p.colour = r.colour;
    return p;
}

HUDPrimTexQuad ToPrim(const HUDTexQuad& q) {
    HUDPrimTexQuad p;
    p.x = static_cast<float>(q.x);
    p.y = static_cast<float>(q.y);
    p.width = static_cast<float>(q.width);
    p.height = static_cast<float>(q.height);
    p.left = q.u;
    p.top = q.v;
    p.right = q.u + q.du;
    p.bottom = q.v + q.dv;
    p.colour = q.colour;
    return p;
}

// Overlap inside a layer. Buffers are not drawn in the order their records came, so a record that lies
// over records another buffer of its layer still holds must not be drawn before them: what is drawn later
// is blended over what it covers (a see-through panel over its sibling, a check mark over its box, a
// tooltip's icon over its body, drawn at one locked depth). In layers 3 and 4 those buffers are drawn
// first. Layer 1 draws its buffers in the order they began instead: a record joins the last buffer of its
// texture unless a buffer that began after that one holds a record under it, and otherwise begins a
// buffer of its own, drawn after all of them. A record that hides what it covers (CHUDRenderer::Covers:
// opaque and nearer than all of it) is the pixel whichever is drawn first (the depth test keeps what lies
// under it out), so it joins the last buffer of its texture wherever that stands: a dialog's opaque frame
// over the controls of the dialog before it joins the frames' batch, and the controls over it join theirs.

Box BoxOf(const HUDPrimRect& r) {
    return Box{r.x, r.y, r.x + r.width, r.y + r.height};
}

Box BoxOf(const HUDPrimTexQuad& q) {
    return Box{q.x, q.y, q.x + q.width, q.y + q.height};
}

Box BoxOf(const HUDPrimTexTriangle& t) {
    Box box{t.verts[0].x, t.verts[0].y, t.verts[0].x, t.verts[0].y};
    for (const HUDPrimTexVertex& v : t.verts) {
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    return box;
}

Box BoxOf(const HUDFillRect& r) {
    return BoxOf(ToPrim(r));
}

Box BoxOf(const HUDTexQuad& q) {
    return BoxOf(ToPrim(q));
}

// Whether two runs of records lie on the same screen rectangles.
template <typename Record>
bool SameBoxes(const Record* a, const Record* b, int count) {
    for (int i = 0; i < count; ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].width != b[i].width || a[i].height != b[i].height)
            return false;
    }
    return true;
}

// The area the new records cover together.
template <typename New>
Box AreaOf(const New* added, int count) {
    Box area;
    for (int k = 0; k < count; ++k) area.Join(BoxOf(added[k]));
    return area;
}

// The area a buffer's records cover together.
template <typename Buffer>
Box BoxOfBuffer(const Buffer& buffer) {
    return buffer.count ? Box{buffer.left, buffer.top, buffer.right, buffer.bottom} : Box{};
}

// The cells a box touches, columns and rows [c0, c1] x [r0, r1]; false for an empty box. Coordinates
// before the first cell fall in it, those past the last in the last, so a touched cell is never missed.
template <int kSize, int kCount>
bool CellsOf(const Box& box, int& c0, int& c1, int& r0, int& r1) {
    if (box.Empty()) return false;
    const auto cell = [](float at) {
        if (!(at >= 0.0f)) return 0;
        if (at >= float(kSize * kCount)) return kCount - 1;
        return static_cast<int>(at) / kSize;
    };
    c0 = cell(box.left);
    c1 = cell(box.right);
    r0 = cell(box.top);
    r1 = cell(box.bottom);
    return true;
}

// The bits of columns c0 to c1 that fall in word w (64 columns a word).
inline std::uint64_t ColumnBits(int c0, int c1, int w) {
    const int lo = std::max(c0, w * 64), hi = std::min(c1, w * 64 + 63);
    if (lo > hi) return 0;
    const int n = hi - lo + 1;
    const std::uint64_t ones = n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1);
    return ones << (lo - w * 64);
}

// Stores a buffer's area.
template <typename Buffer>
void SetArea(Buffer& buffer, const Box& area) {
    buffer.left = area.left;
    buffer.top = area.top;
    buffer.right = area.right;
    buffer.bottom = area.bottom;
}

// Grows a buffer's area by a record just added.
template <typename Buffer, typename Record>
void Cover(Buffer& buffer, const Record& record) {
    Box box = BoxOfBuffer(buffer);
    if (buffer.count == 1) box = Box{};
    box.Join(BoxOf(record));
    SetArea(buffer, box);
}

// Adds one call's records to a buffer with room for them, at one depth, with their places among the kept
// records, and grows its area as Cover would record by record (the same values, stored once).
// `addedArea`: the area the added records cover together, where the caller has it (AreaOf).
template <typename Buffer, typename Record>
void Append(Buffer& buffer, const Record* added, int count, float depth, std::uint32_t originBase,
            std::uint32_t originCall, const std::uint32_t* madeBase, const Box* addedArea = nullptr) {
    int at = buffer.count;
    Box area = BoxOfBuffer(buffer);
    for (int i = 0; i < count; ++i, ++at) {
        buffer.records[at] = ToPrim(added[i]);
        buffer.depths[at] = depth;
        buffer.origins[at] = originBase + static_cast<std::uint32_t>(i);
        buffer.originCalls[at] = originCall;
        buffer.madeAt[at] = madeBase ? madeBase[i] : kHUDPrimNotMade;
        if (!addedArea) area.Join(BoxOf(buffer.records[at]));
    }
    if (addedArea) area.Join(*addedArea);
    if (at > buffer.count) SetArea(buffer, area);
    buffer.count = at;
    if (madeBase) buffer.made += count;
}

// Marks cells [c0, c1] x [r0, r1].
template <typename Buffer>
void MarkCellRange(Buffer& buffer, int c0, int c1, int r0, int r1) {
    constexpr int kWords = int(sizeof(buffer.cells[0]) / sizeof(buffer.cells[0][0]));
    for (int w = 0; w < kWords; ++w) {
        const std::uint64_t bits = ColumnBits(c0, c1, w);
        if (!bits) continue;
        for (int r = r0; r <= r1; ++r) buffer.cells[r][w] |= bits;
    }
}

// Marks the cells of the records added since the buffer was last asked.
template <int kSize, typename Buffer>
void MarkCells(Buffer& buffer) {
    constexpr int kRows = int(sizeof(buffer.cells) / sizeof(buffer.cells[0]));
    constexpr int kWords = int(sizeof(buffer.cells[0]) / sizeof(buffer.cells[0][0]));
    static_assert(kWords * 64 == kRows, "as many columns as rows");
    // Records side by side (the glyphs of a line) mostly touch the cells the one before touched: those
    // are marked already.
    int l0 = 1, l1 = 0, k0 = 1, k1 = 0;
    for (; buffer.marked < buffer.count; ++buffer.marked) {
        int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
        if (!CellsOf<kSize, kRows>(BoxOf(buffer.records[buffer.marked]), c0, c1, r0, r1)) continue;
        if (c0 >= l0 && c1 <= l1 && r0 >= k0 && r1 <= k1) continue;
        l0 = c0;
        l1 = c1;
        k0 = r0;
        k1 = r1;
        MarkCellRange(buffer, c0, c1, r0, r1);
    }
}

// Marks the cells of an area that covers records just added (a call's records together, marked at once where
// every record before them is marked): every cell they touch is marked, and a few between them may be too.
template <int kSize, typename Buffer>
void MarkArea(Buffer& buffer, const Box& area) {
    constexpr int kRows = int(sizeof(buffer.cells) / sizeof(buffer.cells[0]));
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (CellsOf<kSize, kRows>(area, c0, c1, r0, r1)) MarkCellRange(buffer, c0, c1, r0, r1);
}

// Unmarks the cells of an emptied buffer (only the rows its area reached were marked).
template <int kSize, typename Buffer>
void ClearCells(Buffer& buffer) {
    constexpr int kRows = int(sizeof(buffer.cells) / sizeof(buffer.cells[0]));
    const bool any = buffer.marked > 0;
    buffer.marked = 0;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!any || !CellsOf<kSize, kRows>(BoxOfBuffer(buffer), c0, c1, r0, r1)) return;
    for (int r = r0; r <= r1; ++r)
        for (std::uint64_t& word : buffer.cells[r]) word = 0;
}

// Whether the buffer holds a record that overlaps one of the new records (which together cover `area`).
// A buffer whose records all lie away from the new ones answers without looking at them; so does one
// whose records touch none of the area's cells. The newest records are looked at first: what lies under
// new drawing was mostly drawn just before it.
template <int kSize, typename Buffer, typename New>
bool HoldsOverlapped(Buffer& buffer, const Box& area, const New* added, int count) {
    if (!BoxOfBuffer(buffer).Meets(area)) return false;
    MarkCells<kSize>(buffer);
    constexpr int kRows = int(sizeof(buffer.cells) / sizeof(buffer.cells[0]));
    constexpr int kWords = int(sizeof(buffer.cells[0]) / sizeof(buffer.cells[0][0]));
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!CellsOf<kSize, kRows>(area, c0, c1, r0, r1)) return false;
    bool marked = false;
    for (int w = 0; w < kWords && !marked; ++w) {
        const std::uint64_t bits = ColumnBits(c0, c1, w);
        if (!bits) continue;
        for (int r = r0; r <= r1 && !marked; ++r) marked = (buffer.cells[r][w] & bits) != 0;
    }
    if (!marked) return false;
    for (int i = buffer.count - 1; i >= 0; --i) {
        const Box held = BoxOf(buffer.records[i]);
        if (!held.Meets(area)) continue;
        if (count == 1) return true;
        for (int k = 0; k < count; ++k)
            if (held.Meets(BoxOf(added[k]))) return true;
    }
    return false;
}

// Whether a buffer other than `except` that began after `after` holds a record under the new ones.
template <int kSize, typename Buffer, typename New>
bool BeganAfterUnder(Buffer& buffer, const void* except, std::uint64_t after, const Box& area, const New* added,
                     int count) {
    return static_cast<const void*>(&buffer) != except && buffer.count && buffer.begun > after &&
           HoldsOverlapped<kSize>(buffer, area, added, count);
}

} // namespace

std::uint64_t HUDNextRecordingVersion() {
    static std::uint64_t version = 0;
    return ++version;
}

CHUDRenderer& CHUDRenderer_Instance() {
    static CHUDRenderer renderer;
    return renderer;
}

void CHUDRenderer::FreeStorage::operator()(void* storage) const noexcept {
    std::free(storage);
}

template <typename T>
CHUDRenderer::Zeroed<T> CHUDRenderer::MakeZeroed(int size) {
    // Records are plain values: all-zero storage is a record of zeros, and nothing needs destroying.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    void* storage = std::calloc(static_cast<std::size_t>(size > 0 ? size : 1), sizeof(T));
    if (!storage) throw std::bad_alloc();
    return Zeroed<T>(static_cast<T*>(storage));
}

template <typename Record>
void CHUDRenderer::Buffer<Record>::Allocate(int size) {
    records = MakeZeroed<Record>(size);
    depths = MakeZeroed<float>(size);
    origins = MakeZeroed<std::uint32_t>(size);
    originCalls = MakeZeroed<std::uint32_t>(size);
    madeAt = MakeZeroed<std::uint32_t>(size);
    made = 0;
    capacity = size;
    count = 0;
    texture = 0;
}

struct CHUDRenderer::Trace {
    std::vector<TraceCall> calls;
    std::vector<HUDTexQuad> quads;
    std::vector<HUDFillRect> rects;
    std::vector<HUDTexTriangle> triangles;
    // The primitives the segment became, captured when it first repeated, and which of them each kept
    // record became (an index into the captured quads, or triangles for triangles).
    HUDPrimCapture prims;
    std::vector<std::uint32_t> quadPrims, rectPrims, trianglePrims;
    bool mapped = false;
    std::size_t capturedCalls = 0; // the first calls the capture and the record below still describe
    // How it was batched when captured: the captured submissions made before each call was batched (and
    // after the last), and each flush of a buffer with the records it drew (their calls and places), in
    // order. From these the batching of its first calls is taken up again where a segment parts from it.
    struct Flushed {
        std::uint8_t buffer;
        HUDTexture texture;
        std::uint32_t call; // the call being batched when it was flushed (the number of calls: at the end)
        std::uint32_t first;
        std::uint32_t count;
        // The screen cells its records touched (see HoldsOverlapped): rows rowFirst to rowLast, from cells.
        std::uint32_t cells;
        std::int32_t rowFirst, rowLast;
        std::uint64_t begun; // layer 1: its place in the order of drawing
    };
    std::vector<std::uint32_t> submissionsBefore;
    std::vector<Flushed> flushes;
    std::vector<std::uint64_t> cellWords;
    std::vector<std::uint32_t> flushedCalls, flushedOrigins;
    // The depth of each flushed record's call as it was captured, read in order where records are put back or
    // handed over again instead of each call's; `depthsMoved`: a call changed in place took another depth
    // since (the calls' own depths are read then).
    std::vector<float> flushedDepths;
    bool depthsMoved = false;
    bool DepthsNoted() const { return !depthsMoved && flushedDepths.size() == flushedCalls.size(); }
    // A record changed in place to another screen area since the cells above were noted: they are marked
    // afresh when the batching is taken up again.
    bool cellsMoved = false;
    // The area each call's records cover together, for the first areas.size() calls: worked out when a
    // record changed in place to another screen area asks what it lies over (see SameFootprint).
    std::vector<Box> areas;
    // Those calls by layer and texture.
    struct Group {
        int layer;
        HUDTexture texture;
        std::vector<std::uint32_t> calls;
    };
    std::vector<Group> groups;
    bool valid = false;
    std::uint64_t lastUse = 0;
    std::uint64_t generation = 0; // moves on whenever what is kept changes
    std::uint64_t primsEpoch = 0; // moves on whenever the captured primitives are dropped or made anew
    std::uint32_t clears = 0;     // calls kept with `clear`
    // The first `descended` calls' depths descend one after another (the held buffers drawn aside), as far as
    // worked out (see KeptDescends); `descentBroken`: the next call's does not.
    std::size_t descended = 0;
    bool descentBroken = false;
    float descentLast = std::numeric_limits<float>::infinity();
    // What the calls from `later.from` on hold (see Rejoin), worked out again when a call is added, cut or
    // changed in place (`callsChanged` moves on).
    std::uint64_t callsChanged = 0;
    struct Later {
        std::size_t from = ~std::size_t{0};
        std::uint64_t changed = 0;
        bool effect = false;   // an effect quad among them
        bool stepped = true;   // each one depth step after the one before, from the call before `from`
        bool covers = false;   // one kept with `clear`
        bool layerOne = false; // rectangles or quads
        int largest[5] = {};   // the most records of one call, by layer
        Box areas[5];          // the area they cover, by layer
        std::vector<HUDTexture> textures[5]; // layers 3 and 4: the textures, each once
    } later;
    void ForgetDescent() {
        descended = 0;
        descentBroken = false;
        descentLast = std::numeric_limits<float>::infinity();
    }

    void ForgetPrims() {
        ++primsEpoch;
        prims.Clear();
        mapped = false;
        capturedCalls = 0;
        submissionsBefore.clear();
        flushes.clear();
        flushedCalls.clear();
        flushedOrigins.clear();
        flushedDepths.clear();
        depthsMoved = false;
        cellWords.clear();
        cellsMoved = false;
    }
    void Clear() {
        ++generation;
        ++callsChanged;
        calls.clear();
        quads.clear();
        rects.clear();
        triangles.clear();
        areas.clear();
        groups.clear();
        ForgetPrims();
        ForgetDescent();
        valid = false;
        clears = 0;
    }
};

// A record of a kept call that lies elsewhere now: where it lay and where it lies.
struct CHUDRenderer::MovedBox {
    Box was, now;
};

// A renewal under way (see StartRenewal). Records come in three kinds of place among the kept ones:
// rectangles, quads and triangles (by RecordClass).
struct CHUDRenderer::Renewal {
    int trace = -1;
    std::size_t parted = 0; // the kept call the segment parted at
    std::size_t to = 0;     // where it followed the kept segment again
    bool rejoined = false;
    bool complete = true;          // every buffer drawn since the parting captured whole
    bool insteadOfKeeping = false; // the parting was due to be kept anew (the first after repeated segments)
    // The parted unit's kept records from the parting on, by kind of place: [starts, ends).
    std::uint32_t starts[3] = {}, ends[3] = {};
    // The unit's new calls from the parting on, their records, and the submissions captured before each.
    std::vector<TraceCall> calls;
    std::vector<HUDTexQuad> quads;
    std::vector<HUDFillRect> rects;
    std::vector<HUDTexTriangle> triangles;
    std::vector<std::uint32_t> submissionsBefore;
    // The kept capture up to the parting (its submissions, and where its quads and triangles end: rectangles'
    // primitives are quads), then what the engine was handed from there on; and the buffers drawn since: each
    // flush as the capture notes it (its first record among the origins below), and where its primitives and
    // submissions begin in `capture`.
    HUDPrimCapture capture;
    std::size_t submissions = 0;
    std::uint32_t prefix[3] = {};
    std::vector<Trace::Flushed> flushes;
    std::vector<std::uint32_t> flushPrims, flushSubmissions;
    std::vector<std::uint32_t> origins, originCalls;
    std::vector<float> depths;
    // The layer-1 buffers the rejoined flush draws that held nothing at the rejoining take their place in the
    // order of drawing after every buffer begun so far, in the order the kept batching began them.
    std::uint64_t begunShift = 0;

    void Reset() {
        trace = -1;
        parted = to = 0;
        rejoined = false;
        complete = true;
        insteadOfKeeping = false;
        std::fill(std::begin(starts), std::end(starts), 0u);
        std::fill(std::begin(ends), std::end(ends), 0u);
        calls.clear();
        quads.clear();
        rects.clear();
        triangles.clear();
        submissionsBefore.clear();
        capture.Clear();
        submissions = 0;
        std::fill(std::begin(prefix), std::end(prefix), 0u);
        flushes.clear();
        flushPrims.clear();
        flushSubmissions.clear();
        origins.clear();
        originCalls.clear();
        depths.clear();
        begunShift = 0;
    }
};

namespace {

bool IsRectKind(std::uint8_t kind) {
    return kind == 0 || kind == 1; // kTraceRects, kTraceFrameRects
}

bool HasTexture(std::uint8_t kind) {
    return !IsRectKind(kind) && kind != 7; // kTraceHeld
}

// Where a kind's records lie among the kept ones: 0 rectangles, 1 quads, 2 triangles.
int RecordClass(std::uint8_t kind) {
    return IsRectKind(kind) ? 0 : kind == 5 ? 2 : 1; // kTraceTriangles
}

std::size_t RecordSize(std::uint8_t kind) {
    if (IsRectKind(kind)) return sizeof(HUDFillRect);
    if (kind == 5) return sizeof(HUDTexTriangle); // kTraceTriangles
    return sizeof(HUDTexQuad);
}

} // namespace

CHUDRenderer::CHUDRenderer() {
    traces_ = std::make_unique<Trace[]>(kTraces);
    renewal_ = std::make_unique<Renewal>();
    rects_.Allocate(kRectCapacity);
    for (QuadBuffer& b : quads_) b.Allocate(kQuadCapacity);
    frameRects_.Allocate(kRectCapacity);
    for (QuadBuffer& b : text_) b.Allocate(kTextCapacity);
    for (QuadBuffer& b : sprites_) b.Allocate(kSpriteCapacity);
    triangles_.Allocate(kTriangleCapacity);
}

CHUDRenderer::~CHUDRenderer() = default;

void CHUDRenderer::StepDepth() {
    if (!depthLocked_) depth_ -= kDepthStep;
}

void CHUDRenderer::Submitted(int triangles) {
    if (!rebatching_) {
        descending_ = Nearer();
        lastDepth_ = depth_;
    }
    cover_ = -1;
    StepDepth();
    triangleCount_ += triangles;
}

void CHUDRenderer::EndSegment() {
    made_ = Made{};
    partedUnit_ = 0;
    rejoined_ = false;
    segmentStarted_ = false;
    footprintBudgetSet_ = false;
    descending_ = true;
    lastDepth_ = std::numeric_limits<float>::infinity();
}

bool CHUDRenderer::Covers(std::uint8_t kind, const void* records, int count) const {
    if ((kind != kTraceRects && kind != kTraceQuads) || effect_ >= 0 || count <= 0 || !Nearer()) return false;
    if (kind == kTraceRects) {
        const auto* rects = static_cast<const HUDFillRect*>(records);
        for (int i = 0; i < count; ++i)
            if ((rects[i].colour >> 24) != 0xFF) return false;
        return true;
    }
    const auto* quads = static_cast<const HUDTexQuad*>(records);
    for (int i = 0; i < count; ++i) {
        const HUDTexQuad& q = quads[i];
        if ((q.colour >> 24) != 0xFF || !HUDTextureOpacity::Opaque(texture_, q.u, q.v, q.u + q.du, q.v + q.dv))
            return false;
    }
    return true;
}

bool CHUDRenderer::FillRects(const HUDFillRect* rects, int count) {
    if (!rects || count <= 0 || count > rects_.capacity) return false;
    if (unitRecord_) RecordUnit(kTraceRects, rects, count);
    if (Follow(kTraceRects, rects, count))
        Submitted(2 * count);
    else
        AddRects(rects_, 1, rects, count);
    if (recording_) Record(int(HUDDrawRecording::Kind::kFillRects), nullptr, rects, count);
    return true;
}

bool CHUDRenderer::FillFrameRects(const HUDFillRect* rects, int count) {
    if (!rects || count <= 0 || count > frameRects_.capacity) return false;
    if (unitRecord_) RecordUnit(kTraceFrameRects, rects, count);
    if (Follow(kTraceFrameRects, rects, count))
        Submitted(2 * count);
    else
        AddRects(frameRects_, 2, rects, count);
    if (recording_) Record(int(HUDDrawRecording::Kind::kFrameRects), nullptr, rects, count);
    return true;
}

bool CHUDRenderer::AddRects(RectBuffer& buffer, int layer, const HUDFillRect* rects, int count) {
    if (!rects || count <= 0 || count > buffer.capacity) return false;
    if (layer == 1) {
        // One buffer of rectangles: where it cannot take them it is drawn, with the buffers before it.
        if (buffer.count && (buffer.Free() < count || (!CoversNow(kTraceRects, rects, count) &&
                                                       LaterHoldsUnder(&buffer, buffer.begun, rects, count))))
            FlushLayerOne(buffer.begun);
        Begin(buffer);
    } else if (buffer.Free() < count) {
        FlushBelow(layer);
        FlushBuffer(buffer);
    }
    Append(buffer, rects, count, depth_, originBase_, originCall_, madeBase_);
    Submitted(2 * count);
    return true;
}

template <typename New>
bool CHUDRenderer::LaterHoldsUnder(const void* except, std::uint64_t after, const New* added, int count) {
    const Box area = AreaOf(added, count);
    const auto written = [&](auto& buffer) {
        if (buffer.lazy && &buffer != except && buffer.begun > after) PutBack(buffer);
    };
    written(rects_);
    written(triangles_);
    for (QuadBuffer& b : quads_) written(b);
    if (BeganAfterUnder<kCellSize>(rects_, except, after, area, added, count) ||
        BeganAfterUnder<kCellSize>(triangles_, except, after, area, added, count))
        return true;
    for (QuadBuffer& b : quads_)
        if (BeganAfterUnder<kCellSize>(b, except, after, area, added, count)) return true;
    return false;
}

bool CHUDRenderer::DrawQuads(const HUDTexQuad* quads, int count) {
    if (!quads || count <= 0 || count > kQuadCapacity) return false;
    if (unitRecord_) RecordUnit(kTraceQuads, quads, count);
    if (Follow(kTraceQuads, quads, count))
        Submitted(2 * count);
    else
        AddQuads(quads_, kQuadBuffers, 1, quads, count);
    if (recording_) Record(int(HUDDrawRecording::Kind::kQuads), quads, nullptr, count);
    return true;
}

bool CHUDRenderer::DrawTextQuads(const HUDTexQuad* quads, int count) {
    if (!quads || count <= 0 || count > kTextCapacity) return false;
    if (unitRecord_) RecordUnit(kTraceText, quads, count);
    if (Follow(kTraceText, quads, count))
        Submitted(2 * count);
    else
        AddQuads(text_, kTextBuffers, 3, quads, count);
    if (recording_) Record(int(HUDDrawRecording::Kind::kTextQuads), quads, nullptr, count);
    return true;
}

bool CHUDRenderer::DrawSpriteQuads(const HUDTexQuad* quads, int count) {
    if (!quads || count <= 0 || count > kSpriteCapacity) return false;
    if (unitRecord_) RecordUnit(kTraceSprites, quads, count);
    if (Follow(kTraceSprites, quads, count))
        Submitted(2 * count);
    else
        AddQuads(sprites_, kSpriteBuffers, 4, quads, count);
    if (recording_) Record(int(HUDDrawRecording::Kind::kSpriteQuads), quads, nullptr, count);
    return true;
}

void CHUDRenderer::Record(int kind, const HUDTexQuad* quads, const HUDFillRect* rects, int count) {
    HUDDrawRecording& r = *recording_;
    HUDDrawRecording::Call call{static_cast<HUDDrawRecording::Kind>(kind), texture_, 0, static_cast<std::uint32_t>(count)};
    if (quads) {
        call.first = static_cast<std::uint32_t>(r.quads.size());
        r.quads.insert(r.quads.end(), quads, quads + count);
    } else {
        call.first = static_cast<std::uint32_t>(r.rects.size());
        r.rects.insert(r.rects.end(), rects, rects + count);
    }
    r.calls.push_back(call);
    r.Touch();
}

void CHUDRenderer::Replay(const HUDDrawRecording& recording) {
    // Made through the submission calls themselves, so a recording under way keeps the replayed ones too.
    // Only accepted submissions were kept, and the same ones are accepted again.
    using Kind = HUDDrawRecording::Kind;
    const HUDDrawRecording* outer = replaying_;
    const std::uint32_t outerCall = replayingCall_;
    replaying_ = &recording;
    for (std::uint32_t i = 0; i < recording.calls.size(); ++i) {
        const HUDDrawRecording::Call& call = recording.calls[i];
        const int count = static_cast<int>(call.count);
        replayingCall_ = i;
        const bool quads = call.kind != Kind::kFillRects && call.kind != Kind::kFrameRects;
        if (quads) texture_ = call.texture;
        // A call whose records lie beyond the recording's submits nothing.
        if (std::size_t(call.first) + call.count > (quads ? recording.quads.size() : recording.rects.size())) continue;
        if (FollowReplayed(recording, i)) {
            // The same call of the same recording as in the kept segment: the same submission.
            if (unitRecord_) {
                static const std::uint8_t kKinds[] = {kTraceRects, kTraceFrameRects, kTraceQuads, kTraceText, kTraceSprites};
                RecordUnit(kKinds[static_cast<int>(call.kind)],
                           quads ? static_cast<const void*>(&recording.quads[call.first]) : &recording.rects[call.first],
                           count);
            }
            Submitted(2 * count);
            if (recording_) {
                Record(int(call.kind), quads ? &recording.quads[call.first] : nullptr,
                       quads ? nullptr : &recording.rects[call.first], count);
            }
            continue;
        }
        SubmitRecorded(int(call.kind), call.texture, quads ? &recording.quads[call.first] : nullptr,
                       quads ? nullptr : &recording.rects[call.first], count);
    }
    replaying_ = outer;
    replayingCall_ = outerCall;
}

void CHUDRenderer::SubmitRecorded(int kind, HUDTexture texture, const HUDTexQuad* quads, const HUDFillRect* rects,
                                  int count) {
    // A recorded call made again through the submission calls; quads with the texture they were drawn with.
    using Kind = HUDDrawRecording::Kind;
    switch (static_cast<Kind>(kind)) {
        case Kind::kFillRects:
            FillRects(rects, count);
            break;
        case Kind::kFrameRects:
            FillFrameRects(rects, count);
            break;
        case Kind::kQuads:
            texture_ = texture;
            DrawQuads(quads, count);
            break;
        case Kind::kTextQuads:
            texture_ = texture;
            DrawTextQuads(quads, count);
            break;
        case Kind::kSpriteQuads:
            texture_ = texture;
            DrawSpriteQuads(quads, count);
            break;
    }
}

void CHUDRenderer::ReplayMoved(const HUDDrawRecording& recording, const HUD_POSITION& offset) {
    if (offset.x == 0 && offset.y == 0) {
        Replay(recording);
        return;
    }
    // What SubmitRecorded would make of each moved call, the calls' moved records made first in one pass (right
    // into the unit's record when there is one): each call then only follows the kept segment or is batched.
    using Kind = HUDDrawRecording::Kind;
    static const std::uint8_t kKinds[] = {kTraceRects, kTraceFrameRects, kTraceQuads, kTraceText, kTraceSprites};
    static const int kLimits[] = {kRectCapacity, kRectCapacity, kQuadCapacity, kTextCapacity, kSpriteCapacity};
    // A call the submission call would refuse (no records, more than a buffer holds, records beyond the
    // recording's) submits nothing.
    const auto accepted = [&recording](const HUDDrawRecording::Call& call) {
        const auto kind = static_cast<std::size_t>(call.kind);
        if (kind >= std::size(kKinds) || call.count == 0 || call.count > static_cast<std::uint32_t>(kLimits[kind]))
            return false;
        const std::size_t end = std::size_t(call.first) + call.count;
        return IsRectKind(kKinds[kind]) ? end <= recording.rects.size() : end <= recording.quads.size();
    };
    std::vector<HUDTexQuad>* quadsOut = &movedQuads_;
    std::vector<HUDFillRect>* rectsOut = &movedRects_;
    if (unitRecord_) {
        RecordUnitMoved(recording.calls.size(), quadsOut, rectsOut);
    } else {
        movedQuads_.clear();
        movedRects_.clear();
    }
    const std::size_t unitQuads = quadsOut->size(), unitRects = rectsOut->size();
    // Room for every record, grown as appending would grow it (a unit's record takes several recordings).
    const auto makeRoom = [](auto& records, std::size_t needed) {
        if (records.capacity() < needed) records.reserve(std::max(needed, 2 * records.capacity()));
    };
    makeRoom(*quadsOut, unitQuads + recording.quads.size());
    makeRoom(*rectsOut, unitRects + recording.rects.size());
    for (const HUDDrawRecording::Call& call : recording.calls) {
        if (!accepted(call)) continue;
        if (IsRectKind(kKinds[static_cast<int>(call.kind)])) {
            for (std::uint32_t i = 0; i < call.count; ++i) {
                HUDFillRect& rect = rectsOut->emplace_back(recording.rects[call.first + i]);
                rect.x += offset.x;
                rect.y += offset.y;
            }
        } else {
            for (std::uint32_t i = 0; i < call.count; ++i) {
                HUDTexQuad& quad = quadsOut->emplace_back(recording.quads[call.first + i]);
                quad.x += offset.x;
                quad.y += offset.y;
            }
        }
    }
    // The moved records stay where they are made for the rest of the call: nothing else is added to them.
    const HUDTexQuad* movedQuadsAt = quadsOut->data() + unitQuads;
    const HUDFillRect* movedRectsAt = rectsOut->data() + unitRects;
    // The quad calls from `from` on (their moved quads from `quadAt` on) that repeat the followed segment's next
    // calls as they are, as FollowOrKeep would match them one by one: kinds, counts, textures, the depths the
    // calls will step to and the records compared in one pass.
    const auto followedRun = [&](std::size_t from, std::size_t quadAt) -> std::size_t {
        const Trace& trace = traces_[following_];
        std::size_t calls = 0;
        float depth = depth_;
        const HUDTexQuad* now = movedQuadsAt + quadAt;
        for (std::size_t i = from, k = matched_; i < recording.calls.size() && k < trace.calls.size(); ++i, ++k) {
            const HUDDrawRecording::Call& call = recording.calls[i];
            if (!accepted(call) || IsRectKind(kKinds[static_cast<int>(call.kind)])) break;
            const TraceCall& kept = trace.calls[k];
            if (kept.kind != kKinds[static_cast<int>(call.kind)] || kept.count != call.count ||
                kept.effect != effect_ || kept.texture != call.texture ||
                std::memcmp(&kept.depth, &depth, sizeof depth) != 0)
                break;
            const HUDTexQuad* was = &trace.quads[kept.first];
            std::uint32_t same = 0;
            while (same < call.count && std::memcmp(&now[same], &was[same], sizeof(HUDTexQuad)) == 0) ++same;
            if (same != call.count) break;
            now += call.count;
            ++calls;
            if (!depthLocked_) depth -= kDepthStep;
        }
        return calls;
    };
    std::size_t run = 0; // calls still to take as repeats of the followed segment's next ones
    std::size_t q = 0, r = 0;
    for (std::size_t c = 0; c < recording.calls.size(); ++c) {
        const HUDDrawRecording::Call& call = recording.calls[c];
        const bool quads = call.kind != Kind::kFillRects && call.kind != Kind::kFrameRects;
        if (quads) texture_ = call.texture;
        if (!accepted(call)) continue;
        const int count = static_cast<int>(call.count);
        const std::uint8_t kind = kKinds[static_cast<int>(call.kind)];
        const HUDTexQuad* movedQuads = quads ? movedQuadsAt + q : nullptr;
        const HUDFillRect* movedRects = quads ? nullptr : movedRectsAt + r;
        const void* records = quads ? static_cast<const void*>(movedQuads) : movedRects;
        if (run == 0 && quads && segmentStarted_ && following_ >= 0 && effect_ < 0) run = followedRun(c, q);
        if (unitRecord_) RecordUnitCall(kind, static_cast<std::uint32_t>(quads ? unitQuads + q : unitRects + r), count);
        (quads ? q : r) += call.count;
        if (run > 0) {
            // What FollowOrKeep does with a call that repeats the kept one.
            --run;
            NoteFollowed(traces_[following_].calls[matched_]);
            Submitted(2 * count);
        } else if (Follow(kind, records, count)) {
            Submitted(2 * count);
        } else {
            switch (call.kind) {
                case Kind::kFillRects:
                    AddRects(rects_, 1, movedRects, count);
                    break;
                case Kind::kFrameRects:
                    AddRects(frameRects_, 2, movedRects, count);
                    break;
                case Kind::kQuads:
                    AddQuads(quads_, kQuadBuffers, 1, movedQuads, count);
                    break;
                case Kind::kTextQuads:
                    AddQuads(text_, kTextBuffers, 3, movedQuads, count);
                    break;
                case Kind::kSpriteQuads:
                    AddQuads(sprites_, kSpriteBuffers, 4, movedQuads, count);
                    break;
            }
        }
        if (recording_) Record(int(call.kind), movedQuads, movedRects, count);
    }
}

bool CHUDRenderer::FollowKept(const HUDDrawRecording& recording, std::uint32_t call) {
    Trace& trace = traces_[following_];
    if (matched_ >= trace.calls.size()) return false;
    TraceCall& kept = trace.calls[matched_];
    if (kept.source != &recording || kept.version != recording.version || kept.sourceCall != call) return false;
    if (std::memcmp(&kept.depth, &depth_, sizeof depth_) != 0) return false;
    kept.unit = unitTag_;
    ++matched_;
    return true;
}

bool CHUDRenderer::AddQuads(QuadBuffer* buffers, int bufferCount, int layer, const HUDTexQuad* quads, int count) {
    if (!quads || count <= 0 || count > buffers[0].capacity) return false;
    QuadBuffer* target = nullptr;
    const Box area = AreaOf(quads, count);
    if (layer == 1) {
        // The last buffer of the texture, where the new quads may go last in it (see the top of the file);
        // otherwise a buffer of their own, drawn after every one held.
        for (int i = 0; i < bufferCount; ++i) {
            QuadBuffer& b = buffers[i];
            if (b.count && b.texture == texture_ && (!target || b.begun > target->begun)) target = &b;
        }
        if (target && target->Free() < count) {
            FlushLayerOne(target->begun);
            target = nullptr;
        }
        if (target && !CoversNow(kTraceQuads, quads, count) && LaterHoldsUnder(target, target->begun, quads, count))
            target = nullptr;
        if (!target) {
            for (int i = 0; i < bufferCount && !target; ++i) {
                if (buffers[i].count == 0) target = &buffers[i];
            }
            if (!target) {
                // Every buffer in use: the one that began first is drawn (it comes first anyway).
                target = &buffers[0];
                for (int i = 1; i < bufferCount; ++i) {
                    if (buffers[i].begun < target->begun) target = &buffers[i];
                }
                FlushLayerOne(target->begun);
            }
            target->texture = texture_;
            Begin(*target);
        }
    } else {
        for (int i = 0; i < bufferCount && !target; ++i) {
            if (buffers[i].texture == texture_) target = &buffers[i];
        }
        if (target) {
            if (target->Free() < count) {
                FlushBelow(layer);
                FlushBuffer(*target);
                target->texture = texture_;
            }
        } else {
            for (int i = 0; i < bufferCount && !target; ++i) {
                if (buffers[i].count == 0) target = &buffers[i];
            }
            if (!target) {
                target = &buffers[0];
                for (int i = 1; i < bufferCount; ++i) {
                    if (buffers[i].count > target->count) target = &buffers[i];
                }
                FlushBelow(layer);
                FlushBuffer(*target);
            }
            target->texture = texture_;
        }
        // The layer's other buffers holding records under the new quads go first.
        bool lowerDrawn = false;
        for (int i = 0; i < bufferCount; ++i) {
            QuadBuffer& other = buffers[i];
            if (&other == target || other.count == 0) continue;
            PutBack(other);
            if (!HoldsOverlapped<kCellSize>(other, area, quads, count)) continue;
            if (!lowerDrawn) FlushBelow(layer);
            lowerDrawn = true;
            FlushBuffer(other);
        }
    }
    const bool allMarked = target->marked == target->count;
    Append(*target, quads, count, depth_, originBase_, originCall_, madeBase_, &area);
    if (allMarked) {
        // A call's cells marked by its area (a glyph run, a frame's pieces), not record by record.
        MarkArea<kCellSize>(*target, area);
        target->marked = target->count;
    }
    Submitted(2 * count);
    return true;
}

bool CHUDRenderer::DrawTriangles(const HUDTexTriangle* triangles, int count) {
    if (!triangles || count <= 0 || count > triangles_.capacity) return false;
    if (recording_) recording_->complete = false; // triangles are drawn afresh each time
    if (unitRecord_) RecordUnit(kTraceTriangles, triangles, count);
    if (!Follow(kTraceTriangles, triangles, count)) AddTriangles(triangles, count);
    Submitted(count);
    return true;
}

bool CHUDRenderer::DrawEffectQuad(std::int32_t effect, HUDTexture texture, const HUDTexQuad& quad) {
    EffectQuad(effect, texture, quad);
    Submitted(2);
    return true;
}

bool CHUDRenderer::DrawEffectQuadAt(std::int32_t effect, HUDTexture texture, const HUDTexQuad& quad, float depth) {
    const float saved = depth_;
    depth_ = depth;
    EffectQuad(effect, texture, quad);
    depth_ = saved;
    triangleCount_ += 2;
    return true;
}

void CHUDRenderer::EffectQuad(std::int32_t effect, HUDTexture texture, const HUDTexQuad& quad) {
    if (recording_) recording_->complete = false; // drawn afresh each time
    const HUDTexture saved = texture_;
    texture_ = texture;
    effect_ = effect;
    if (unitRecord_) RecordUnit(kTraceEffect, &quad, 1);
    if (!Follow(kTraceEffect, &quad, 1))
        EmitEffect(quad, liveCapture_ ? static_cast<std::uint32_t>(capturing_->quads.size() - 1) : 0);
    cover_ = -1;
    effect_ = -1;
    texture_ = saved;
}

void CHUDRenderer::FlushHeld() {
    if (recording_) recording_->complete = false;
    if (unitRecord_) RecordUnit(kTraceHeld, nullptr, 0);
    if (!Follow(kTraceHeld, nullptr, 0)) FlushAll();
    cover_ = -1;
    texture_ = 0;
}

void CHUDRenderer::EmitEffect(const HUDTexQuad& quad, std::uint32_t origin) {
    // `origin`: the quad's place among the kept quads, while a kept segment is being captured.
    if (capturing_ && origin < capturing_->quadPrims.size())
        capturing_->quadPrims[origin] = static_cast<std::uint32_t>(capturing_->prims.quads.size());
    emitting_ = true;
    CHUDManager_Instance().DrawEffectQuad(effect_, ToPrim(quad), depth_, texture_);
    emitting_ = false;
}

void CHUDRenderer::FlushAll() {
    for (int l = 1; l <= 4; ++l) FlushLayer(l);
}

bool CHUDRenderer::FollowOrKeep(std::uint8_t kind, const void* records, int count) {
    if (!segmentStarted_) StartSegment(kind, records, count);
    if (following_ < 0) {
        if (building_ >= 0) Keep(kind, records, count);
        return false;
    }
    Trace& trace = traces_[following_];
    if (matched_ < trace.calls.size()) {
        TraceCall& kept = trace.calls[matched_];
        const bool same = Matches(trace, kept, kind, records, count);
        bool moved = false;
        if (same || SameShape(trace, kept, kind, records, count, &moved)) {
            if (!same) {
                if (expected_ >= 0) NoteParting("changed in place", kind, records, count);
                Restyle(trace, kept, records, moved);
                restyled_.push_back(static_cast<std::uint32_t>(matched_));
            }
            NoteFollowed(kept);
            return true;
        }
    }
    if (expected_ >= 0) NoteParting("differs", kind, records, count);
    Diverge();
    if (building_ >= 0)
        Keep(kind, records, count);
    else if (renewing_)
        RenewKeep(kind, records, count);
    return false;
}

void CHUDRenderer::NoteFollowed(TraceCall& kept) {
    kept.source = replaying_;
    kept.version = replaying_ ? replaying_->version : 0;
    kept.sourceCall = replayingCall_;
    kept.unit = unitTag_;
    ++matched_;
}

void CHUDRenderer::OpenSegment() {
    // However the segment begins (a submission, or a skipped unit), the last one's stale mark passes to it.
    segmentStarted_ = true;
    following_ = -1;
    building_ = -1;
    matched_ = 0;
    staleLast_ = staleSeen_;
    staleSeen_ = false;
    restyled_.clear();
}

void CHUDRenderer::StartSegment(std::uint8_t kind, const void* records, int count) {
    OpenSegment();
    // While every frame differs from the one before, keeping and following each costs more than it
    // saves: after one such segment, one in sixteen is kept, and the next one follows it.
    bool follow = true, keep = true;
    if (missedRun_ >= 1) {
        follow = missedRun_ % 16 == 1 || expected_ >= 0;
        keep = missedRun_ % 16 == 0;
    }
    int oldest = 0, shaped = -1;
    for (int i = 0; i < kTraces; ++i) {
        Trace& trace = traces_[i];
        // One whose batching was captured is followed whenever it can be: where the segment parts from it,
        // its batching is taken up again instead of made anew. A segment expected to repeat a kept one
        // (verify mode) follows that one only.
        const bool followable = expected_ < 0 || (i == expected_ && trace.generation == expectedGeneration_);
        if ((follow || trace.capturedCalls > 0) && followable && trace.valid && !trace.calls.empty()) {
            if (Matches(trace, trace.calls[0], kind, records, count)) {
                following_ = i;
                return;
            }
            if (shaped < 0 && SameShape(trace, trace.calls[0], kind, records, count)) shaped = i;
        }
        if (trace.lastUse < traces_[oldest].lastUse) oldest = i;
    }
    if (expected_ >= 0) NoteParting(shaped >= 0 ? "changed in place" : "differs", kind, records, count);
    if (shaped >= 0) {
        following_ = shaped;
        return;
    }
    if (!keep) return;
    building_ = oldest;
    traces_[oldest].Clear();
}

bool CHUDRenderer::Matches(const Trace& trace, const TraceCall& call, std::uint8_t kind, const void* records,
                           int count) const {
    if (call.kind != kind || call.count != static_cast<std::uint32_t>(count) || call.effect != effect_) return false;
    if (HasTexture(kind) && call.texture != texture_) return false;
    if (std::memcmp(&call.depth, &depth_, sizeof depth_) != 0) return false;
    if (count == 0) return true;
    const void* kept = nullptr;
    if (IsRectKind(kind))
        kept = &trace.rects[call.first];
    else if (kind == kTraceTriangles)
        kept = &trace.triangles[call.first];
    else
        kept = &trace.quads[call.first];
    return std::memcmp(kept, records, RecordSize(kind) * static_cast<std::size_t>(count)) == 0;
}

bool CHUDRenderer::SameShape(Trace& trace, const TraceCall& call, std::uint8_t kind, const void* records, int count,
                             bool* moved) {
    if (call.kind != kind || call.count != static_cast<std::uint32_t>(count) || call.effect != effect_) return false;
    if (HasTexture(kind) && call.texture != texture_) return false;
    // Whether records lie over others undrawn decides the batching too: where the kept batching let them,
    // the depths all stay as they were (so whatever came before lies where it lay), and each call covers
    // what it covered.
    if (trace.clears && std::memcmp(&call.depth, &depth_, sizeof depth_) != 0) return false;
    if ((kind == kTraceRects || kind == kTraceQuads) && call.clear != Covers(kind, records, count)) return false;
    if (count == 0) return true;
    // Records that lie elsewhere now may still leave the batching as it was (SameFootprint).
    // `moved`: its records lie elsewhere (Restyle then works out the call's area anew).
    bool elsewhere = false;
    if (IsRectKind(kind)) {
        const auto* now = static_cast<const HUDFillRect*>(records);
        elsewhere = !SameBoxes(&trace.rects[call.first], now, count);
        if (moved) *moved = elsewhere;
        return !elsewhere || SameFootprint(trace, call, &trace.rects[call.first], now);
    }
    if (kind != kTraceTriangles) {
        const auto* now = static_cast<const HUDTexQuad*>(records);
        elsewhere = !SameBoxes(&trace.quads[call.first], now, count);
        if (moved) *moved = elsewhere;
        return !elsewhere || (kind != kTraceEffect && SameFootprint(trace, call, &trace.quads[call.first], now));
    }
    const HUDTexTriangle* kept = &trace.triangles[call.first];
    const auto* now = static_cast<const HUDTexTriangle*>(records);
    for (int i = 0; i < count; ++i) {
        for (int v = 0; v < 3; ++v) {
            // Bit for bit, as the batching reads them.
            if (std::memcmp(&kept[i].verts[v].x, &now[i].verts[v].x, sizeof(float)) != 0 ||
                std::memcmp(&kept[i].verts[v].y, &now[i].verts[v].y, sizeof(float)) != 0)
                return false;
        }
    }
    return true;
}

namespace {

// The layer whose buffers a kind of submission goes to (0: none, drawn at once or no records).
int LayerOfKind(std::uint8_t kind) {
    switch (kind) {
        case 0: // kTraceRects
        case 2: // kTraceQuads
        case 5: // kTraceTriangles
            return 1;
        case 1: // kTraceFrameRects
            return 2;
        case 3: // kTraceText
            return 3;
        case 4: // kTraceSprites
            return 4;
        default:
            return 0;
    }
}

} // namespace

void CHUDRenderer::WorkOutAreas(Trace& trace) {
    // The calls' areas and groups, worked out once for calls kept since.
    for (std::size_t j = trace.areas.size(); j < trace.calls.size(); ++j) {
        const TraceCall& c = trace.calls[j];
        const int count = static_cast<int>(c.count);
        if (IsRectKind(c.kind))
            trace.areas.push_back(AreaOf(&trace.rects[c.first], count));
        else if (c.kind == kTraceTriangles)
            trace.areas.push_back(AreaOf(&trace.triangles[c.first], count));
        else
            trace.areas.push_back(count ? AreaOf(&trace.quads[c.first], count) : Box{});
        const int at = LayerOfKind(c.kind);
        if (at == 0) continue;
        auto group = std::find_if(trace.groups.begin(), trace.groups.end(),
                                  [&](const Trace::Group& g) { return g.layer == at && g.texture == c.texture; });
        if (group == trace.groups.end()) group = trace.groups.insert(trace.groups.end(), {at, c.texture, {}});
        group->calls.push_back(static_cast<std::uint32_t>(j));
    }
}

template <typename Kept>
bool CHUDRenderer::SameFootprint(Trace& trace, const TraceCall& call, const Kept* kept, const Kept* now) {
    // Records of a kept call that lie elsewhere now leave the batching as it was when each of them meets
    // exactly the records it met before among those it can be asked about: the records of the other calls
    // of its layer (in layers 3 and 4 only those of other textures, which the layer keeps in other
    // buffers; a call's own records are never asked about each other). Every overlap the batching asks
    // about then answers as it did. Layer 2 asks about none. The kept records after this call are those of
    // the kept frame, and those before it this frame's: a later call that moved is checked against this
    // one's new records, so every pair of moved records keeps its answer too.
    const int layer = LayerOfKind(call.kind);
    if (layer == 2) return true;
    if (layer == 0) return false;
    std::vector<MovedBox>& moved = movedScratch_;
    moved.clear();
    Box reach;
    for (std::uint32_t i = 0; i < call.count; ++i) {
        const Box was = BoxOf(kept[i]), box = BoxOf(now[i]);
        if (std::memcmp(&was, &box, sizeof box) == 0) continue;
        moved.push_back({was, box});
        reach.Join(was);
        reach.Join(box);
    }
    if (moved.empty() || reach.Empty()) return true;
    const std::size_t self = static_cast<std::size_t>(&call - trace.calls.data());
    const bool otherTexturesOnly = layer >= 3 && call.texture != 0;
    // The checks of a segment look at no more boxes than twice its calls and records (batching the rest of
    // it afresh costs more): past that, a moved record parts from the kept segment.
    if (!footprintBudgetSet_) {
        footprintBudget_ = 2 * (trace.calls.size() + trace.quads.size() + trace.rects.size() + trace.triangles.size());
        footprintBudgetSet_ = true;
    }
    const auto spend = [this](std::size_t boxes) {
        const bool within = boxes <= footprintBudget_;
        footprintBudget_ = within ? footprintBudget_ - boxes : 0;
        return within;
    };
    const auto keepsAnswers = [&moved, &reach](const Box& other) {
        if (!other.Meets(reach)) return true;
        for (const MovedBox& m : moved)
            if (m.was.Meets(other) != m.now.Meets(other)) return false;
        return true;
    };
    WorkOutAreas(trace);
    bool pairs = true;
    for (const Trace::Group& group : trace.groups) {
        if (!pairs) break;
        if (group.layer != layer || (otherTexturesOnly && group.texture == call.texture)) continue;
        if (!spend(group.calls.size())) return false;
        for (const std::uint32_t j : group.calls) {
            const TraceCall& c = trace.calls[j];
            if (j == self || !trace.areas[j].Meets(reach)) continue;
            if (!spend(c.count * moved.size())) return false;
            for (std::uint32_t i = c.first; i < c.first + c.count && pairs; ++i) {
                pairs = IsRectKind(c.kind)          ? keepsAnswers(BoxOf(trace.rects[i]))
                        : c.kind == kTraceTriangles ? keepsAnswers(BoxOf(trace.triangles[i]))
                                                    : keepsAnswers(BoxOf(trace.quads[i]));
            }
            if (!pairs) break;
        }
    }
    if (pairs) return true;
    if constexpr (std::is_same_v<Kept, HUDTexQuad>) {
        if (otherTexturesOnly) return SameAnswers(trace, self, layer, kept, now, reach);
    }
    return false;
}

bool CHUDRenderer::SameAnswers(Trace& trace, std::size_t self, int layer, const HUDTexQuad* kept, const HUDTexQuad* now,
                               const Box& reach) {
    // In layers 3 and 4 the batching asks of each buffer of another texture only whether it holds any record
    // under a call's records, when the call is batched, and a later call of another texture asks the same of the
    // call's buffer while that holds the call's records. Where a moved record meets other records than before,
    // the batching still stays as it was when each of those answers stays: which records each buffer held then
    // is in the kept batching's notes (the boxes of those records are as they lie in this segment: the ones
    // changed in place before this call have theirs, and the later ones are checked against this call's new
    // records in their turn).
    const TraceCall& call = trace.calls[self];
    if (!trace.mapped || self >= trace.capturedCalls || trace.submissionsBefore.size() != trace.calls.size() + 1)
        return false;
    const auto spend = [this](std::size_t boxes) {
        const bool within = boxes <= footprintBudget_;
        footprintBudget_ = within ? footprintBudget_ - boxes : 0;
        return within;
    };
    const std::uint32_t count = call.count;
    const auto under = [count](const HUDTexQuad* records, const Box& box) {
        for (std::uint32_t i = 0; i < count; ++i)
            if (BoxOf(records[i]).Meets(box)) return true;
        return false;
    };
    const int firstBuffer = layer == 3 ? 2 + kQuadBuffers : 2 + kQuadBuffers + kTextBuffers;
    const int buffers = layer == 3 ? kTextBuffers : kSpriteBuffers;
    const auto inLayer = [&](int index) { return index >= firstBuffer && index < firstBuffer + buffers; };
    // Each buffer's first flush from the call's batching on: what it held then.
    const auto from = std::lower_bound(trace.flushes.begin(), trace.flushes.end(), self,
                                       [](const Trace::Flushed& f, std::size_t c) { return f.call < c; });
    int entry[kBufferCount];
    std::fill(std::begin(entry), std::end(entry), -1);
    const Trace::Flushed* own = nullptr; // the flush that drew the call's records
    for (auto at = from; at != trace.flushes.end(); ++at) {
        if (!inLayer(at->buffer)) continue;
        if (entry[at->buffer] < 0) entry[at->buffer] = static_cast<int>(at - trace.flushes.begin());
        if (!own && at->texture == call.texture) {
            const auto calls0 = trace.flushedCalls.begin() + std::ptrdiff_t(at->first);
            if (std::find(calls0, calls0 + at->count, std::uint32_t(self)) != calls0 + at->count) own = &*at;
        }
    }
    if (!own) return false;
    // Whether a flush's records of calls before `before` (other than the call's own) lie under a box: looked at
    // call by call, by the calls' areas first.
    const auto holdsUnder = [&](const Trace::Flushed& f, std::size_t before, const Box& box, bool& budget) {
        for (std::uint32_t j = f.first; j < f.first + f.count;) {
            const std::uint32_t c = trace.flushedCalls[j];
            if (c >= before) break;
            std::uint32_t end = j + 1;
            while (end < f.first + f.count && trace.flushedCalls[end] == c) ++end;
            if (c != self && trace.areas[c].Meets(box)) {
                if (!spend(end - j)) {
                    budget = false;
                    return false;
                }
                for (std::uint32_t k = j; k < end; ++k)
                    if (BoxOf(trace.quads[trace.flushedOrigins[k]]).Meets(box)) return true;
            }
            j = end;
        }
        return false;
    };
    bool budget = true;
    // The buffers of other textures held when the call was batched: each drawn first or not, as before.
    for (int index = firstBuffer; index < firstBuffer + buffers; ++index) {
        if (entry[index] < 0) continue;
        const Trace::Flushed& f = trace.flushes[std::size_t(entry[index])];
        if (f.texture == call.texture) continue;
        bool was = false, is = false;
        for (std::uint32_t j = f.first; j < f.first + f.count && !(was && is); ++j) {
            const std::uint32_t c = trace.flushedCalls[j];
            if (c >= self) break;
            if (!trace.areas[c].Meets(reach)) continue;
            if (!spend(count)) return false;
            const Box box = BoxOf(trace.quads[trace.flushedOrigins[j]]);
            was = was || under(kept, box);
            is = is || under(now, box);
        }
        if (was != is) return false;
    }
    // The later calls of other textures batched while the call's buffer held its records: each finds a record
    // under it there or none, as before.
    for (const Trace::Group& group : trace.groups) {
        if (group.layer != layer || group.texture == call.texture) continue;
        for (const std::uint32_t j : group.calls) {
            if (j <= self || !trace.areas[j].Meets(reach)) continue;
            if (j > own->call) break;
            const TraceCall& later = trace.calls[j];
            if (!spend(later.count)) return false;
            bool was = false, is = false;
            for (std::uint32_t i = later.first; i < later.first + later.count; ++i) {
                const Box box = BoxOf(trace.quads[i]);
                was = was || under(kept, box);
                is = is || under(now, box);
            }
            if (was == is) continue;
            // Another record it held then lies under the later call either way.
            bool other = false;
            for (std::uint32_t i = later.first; i < later.first + later.count && !other; ++i)
                other = holdsUnder(*own, j, BoxOf(trace.quads[i]), budget);
            if (!other) return false;
        }
    }
    return budget;
}

void CHUDRenderer::Restyle(Trace& trace, TraceCall& call, const void* records, bool moved) {
    // The kept segment becomes this one: the same batching, with these records and this depth.
    void* kept = nullptr;
    if (IsRectKind(call.kind))
        kept = trace.rects.data() + call.first;
    else if (call.kind == kTraceTriangles)
        kept = trace.triangles.data() + call.first;
    else
        kept = trace.quads.data() + call.first;
    if (moved) {
        // Records moved in place: the call's area, and the cells noted when the segment was captured, change.
        const int count = static_cast<int>(call.count);
        const bool rects = IsRectKind(call.kind);
        const std::size_t index = static_cast<std::size_t>(&call - trace.calls.data());
        trace.cellsMoved = true;
        if (index < trace.areas.size())
            trace.areas[index] = rects ? AreaOf(static_cast<const HUDFillRect*>(records), count)
                                       : AreaOf(static_cast<const HUDTexQuad*>(records), count);
    }
    if (call.count) std::memcpy(kept, records, RecordSize(call.kind) * call.count);
    if (std::memcmp(&call.depth, &depth_, sizeof depth_) != 0) {
        trace.ForgetDescent();
        trace.depthsMoved = true;
    }
    call.depth = depth_;
    if (static_cast<std::size_t>(&call - trace.calls.data()) + 1 >= trace.later.from) ++trace.callsChanged;
    ++trace.generation;
    ++restyles_;
}

bool CHUDRenderer::RemakeRestyled(Trace& trace, std::size_t calls) {
    // Each restyled record's primitive (of the first `calls` calls, all captured) made anew in place, as
    // the batcher would make it.
    engine::ILTDrawPrim* prim = CHUDManager_Instance().ReplayTarget(trace.prims);
    if (!prim || !trace.mapped || calls > trace.capturedCalls) return false;
    for (const std::uint32_t index : restyled_) {
        if (index >= calls) continue;
        const TraceCall& call = trace.calls[index];
        for (std::uint32_t i = 0; i < call.count; ++i) {
            const std::uint32_t record = call.first + i;
            if (IsRectKind(call.kind))
                CHUDPrimBatcher::FillRect(*prim, trace.prims.quads[trace.rectPrims[record]], ToPrim(trace.rects[record]),
                                          call.depth);
            else if (call.kind == kTraceTriangles)
                CHUDPrimBatcher::FillTexturedTriangle(trace.prims.triangles[trace.trianglePrims[record]],
                                                      trace.triangles[record], call.depth);
            else
                CHUDPrimBatcher::FillTexturedQuad(*prim, trace.prims.quads[trace.quadPrims[record]],
                                                  ToPrim(trace.quads[record]), call.depth);
        }
    }
    return true;
}

bool CHUDRenderer::CaptureRest(Trace& trace) {
    // A segment whose first calls were captured (a later part kept anew since, or changed beyond them): those
    // are taken up again from the capture as a segment parting after them would take them (RestoreKept),
    // their submissions kept as they are in a capture made anew, and only the rest is batched, captured.
    const std::size_t calls = trace.capturedCalls;
    CHUDManager& manager = CHUDManager_Instance();
    if (!trace.mapped || calls == 0 || calls >= trace.calls.size() || calls >= trace.submissionsBefore.size() ||
        !manager.ReplayTarget(trace.prims) || made_.trace >= 0)
        return false;
    if (RestoreKept(trace, calls) != calls) return false;
    CaptureOnFrom(trace, calls);
    CaptureFrom(trace, calls);
    made_ = Made{};
    oldCapture_.Clear();
    return true;
}

void CHUDRenderer::CaptureOnFrom(Trace& trace, std::size_t calls) {
    // The capture keeps the submissions made before call `calls` and captures on after them; the primitives
    // it held after those (the held records' ones, see Made) move to the old capture, which is their source
    // for the rest of the segment, and the held records' places in it move back by as much. What the records
    // batched from there on become is noted as they are drawn.
    const std::size_t submissions = trace.submissionsBefore[calls];
    std::uint32_t quadsEnd = 0, trianglesEnd = 0;
    for (std::size_t i = 0; i < submissions; ++i) {
        const HUDPrimCapture::Submission& sub = trace.prims.submissions[i];
        (sub.triangles ? trianglesEnd : quadsEnd) = sub.first + sub.count;
    }
    PutBackAll();
    oldCapture_.Clear();
    oldCapture_.prim = trace.prims.prim;
    oldCapture_.attachment = trace.prims.attachment;
    oldCapture_.complete = trace.prims.complete;
    // Of the old capture only the held records' primitives are read from here on: those alone are copied, in the
    // order the buffers hold them, and each held record's place points at its copy (the rest of the capture
    // is a frame's worth of primitives). A place past the capture's end stays past the end of the copy: the
    // buffer's records are then made anew, as they would have been.
    for (int index = 0; index < kBufferCount; ++index) {
        VisitBuffer(index, [&](auto& buffer, int) {
            if (buffer.made <= 0) return;
            const bool triangles = index == kBufferCount - 1;
            const std::uint32_t base = triangles ? trianglesEnd : quadsEnd;
            const std::size_t size = triangles ? trace.prims.triangles.size() : trace.prims.quads.size();
            for (int k = 0; k < buffer.count; ++k) {
                std::uint32_t& at = buffer.madeAt[k];
                if (at == kHUDPrimNotMade || at < base) {
                    at = kHUDPrimNotMade;
                } else if (at >= size) {
                    at = kHUDPrimNotMade - 1;
                } else if (triangles) {
                    oldCapture_.triangles.push_back(trace.prims.triangles[at]);
                    at = static_cast<std::uint32_t>(oldCapture_.triangles.size() - 1);
                } else {
                    oldCapture_.quads.push_back(trace.prims.quads[at]);
                    at = static_cast<std::uint32_t>(oldCapture_.quads.size() - 1);
                }
            }
        });
    }
    trace.prims.submissions.resize(submissions);
    trace.prims.quads.resize(quadsEnd);
    trace.prims.triangles.resize(trianglesEnd);
    ++trace.primsEpoch;
    CHUDManager_Instance().CaptureOn(&trace.prims);
    made_ = Made{};
    made_.spare = true;
    for (std::uint32_t& at : trace.quadPrims)
        if (at != kHUDPrimNotMade && at >= quadsEnd) at = kHUDPrimNotMade;
    for (std::uint32_t& at : trace.rectPrims)
        if (at != kHUDPrimNotMade && at >= quadsEnd) at = kHUDPrimNotMade;
    for (std::uint32_t& at : trace.trianglePrims)
        if (at != kHUDPrimNotMade && at >= trianglesEnd) at = kHUDPrimNotMade;
    trace.quadPrims.resize(trace.quads.size(), kHUDPrimNotMade);
    trace.rectPrims.resize(trace.rects.size(), kHUDPrimNotMade);
    trace.trianglePrims.resize(trace.triangles.size(), kHUDPrimNotMade);
    const auto kept = std::lower_bound(trace.flushes.begin(), trace.flushes.end(), calls,
                                       [](const Trace::Flushed& f, std::size_t call) { return f.call < call; });
    trace.flushes.erase(kept, trace.flushes.end());
    std::size_t origins = 0, words = 0;
    for (const Trace::Flushed& f : trace.flushes) {
        origins = std::max<std::size_t>(origins, std::size_t(f.first) + f.count);
        if (f.rowFirst <= f.rowLast)
            words = std::max<std::size_t>(words, f.cells + std::size_t(f.rowLast - f.rowFirst + 1) * kCellWords);
    }
    trace.flushedOrigins.resize(origins);
    trace.flushedCalls.resize(origins);
    trace.flushedDepths.resize(origins);
    trace.cellWords.resize(words);
    trace.submissionsBefore.resize(calls);
}

void CHUDRenderer::CaptureKept(Trace& trace) {
    // Batched as it came, capturing the primitives and which kept record became which of them.
    if (CaptureRest(trace)) return;
    trace.quadPrims.assign(trace.quads.size(), kHUDPrimNotMade);
    trace.rectPrims.assign(trace.rects.size(), kHUDPrimNotMade);
    trace.trianglePrims.assign(trace.triangles.size(), kHUDPrimNotMade);
    trace.submissionsBefore.clear();
    trace.flushes.clear();
    trace.flushedCalls.clear();
    trace.flushedOrigins.clear();
    trace.flushedDepths.clear();
    trace.depthsMoved = false;
    trace.cellWords.clear();
    trace.cellsMoved = false;
    CHUDManager& manager = CHUDManager_Instance();
    ++trace.primsEpoch;
    manager.CaptureDraws(&trace.prims);
    CaptureFrom(trace, 0);
}

void CHUDRenderer::CaptureFrom(Trace& trace, std::size_t fromCall) {
    // Batches the kept calls from `fromCall` on into the capture the manager is making, then ends it.
    capturing_ = &trace;
    BatchKept(trace, fromCall, trace.calls.size());
    EndCapture(trace);
}

void CHUDRenderer::EndCapture(Trace& trace) {
    // The held buffers drawn into the capture, which then ends: it maps the whole segment when every kept
    // record became a primitive of it.
    originCall_ = static_cast<std::uint32_t>(trace.calls.size());
    trace.submissionsBefore.push_back(static_cast<std::uint32_t>(trace.prims.submissions.size()));
    for (int l = 1; l <= 4; ++l) FlushLayer(l);
    capturing_ = nullptr;
    CHUDManager_Instance().CaptureDraws(nullptr);
    const auto whole = [](const std::vector<std::uint32_t>& map) {
        return std::find(map.begin(), map.end(), kHUDPrimNotMade) == map.end();
    };
    trace.mapped = trace.prims.complete && whole(trace.quadPrims) && whole(trace.rectPrims) && whole(trace.trianglePrims);
    trace.capturedCalls = trace.mapped ? trace.calls.size() : 0;
}

template <typename Held>
void CHUDRenderer::MapFlushed(const Held& buffer, std::size_t capturedBefore, std::size_t capturedAfter) {
    Trace& trace = *capturing_;
    if (capturedAfter - capturedBefore != static_cast<std::size_t>(buffer.count)) {
        trace.prims.complete = false; // not all of it was drawn
        return;
    }
    std::vector<std::uint32_t>* map = &trace.quadPrims;
    if (std::is_same<Held, RectBuffer>::value)
        map = &trace.rectPrims;
    else if (std::is_same<Held, TriangleBuffer>::value)
        map = &trace.trianglePrims;
    trace.flushes.push_back({static_cast<std::uint8_t>(BufferIndex(buffer)), buffer.texture, originCall_,
                             static_cast<std::uint32_t>(trace.flushedOrigins.size()),
                             static_cast<std::uint32_t>(buffer.count), notedCells_, notedFirstRow_, notedLastRow_,
                             buffer.begun});
    const std::size_t count = static_cast<std::size_t>(buffer.count), at = trace.flushedOrigins.size();
    trace.flushedOrigins.insert(trace.flushedOrigins.end(), buffer.origins.get(), buffer.origins.get() + count);
    trace.flushedCalls.insert(trace.flushedCalls.end(), buffer.originCalls.get(), buffer.originCalls.get() + count);
    trace.flushedDepths.resize(at + count);
    float* depths = trace.flushedDepths.data() + at;
    std::uint32_t* places = map->data();
    const std::size_t mapped = map->size(), calls = trace.calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t origin = buffer.origins[i];
        if (origin < mapped) places[origin] = static_cast<std::uint32_t>(capturedBefore + i);
        const std::uint32_t call = buffer.originCalls[i];
        depths[i] = call < calls ? trace.calls[call].depth : buffer.depths[i];
    }
}

template <typename Held>
void CHUDRenderer::NoteCells(Held& buffer) {
    // Every record's cells marked, and the rows the buffer's area reaches kept with the capture.
    Trace& trace = *capturing_;
    MarkCells<kCellSize>(buffer);
    notedCells_ = static_cast<std::uint32_t>(trace.cellWords.size());
    notedFirstRow_ = 1;
    notedLastRow_ = 0;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!CellsOf<kCellSize, kCellRows>(BoxOfBuffer(buffer), c0, c1, r0, r1)) return;
    for (int r = r0; r <= r1; ++r) trace.cellWords.insert(trace.cellWords.end(), buffer.cells[r], buffer.cells[r] + kCellWords);
    notedFirstRow_ = r0;
    notedLastRow_ = r1;
}

int CHUDRenderer::BufferIndex(const QuadBuffer& buffer) const {
    if (&buffer >= quads_ && &buffer < quads_ + kQuadBuffers) return 2 + int(&buffer - quads_);
    if (&buffer >= text_ && &buffer < text_ + kTextBuffers) return 2 + kQuadBuffers + int(&buffer - text_);
    return 2 + kQuadBuffers + kTextBuffers + int(&buffer - sprites_);
}

std::size_t CHUDRenderer::RestoreKept(Trace& trace, std::size_t matched, bool places) {
    // The state batching the first matched calls would leave (as far as the capture describes them),
    // taken from how they were batched when the segment was captured (the batching depends only on what
    // SameShape compares, which holds for every call matched): the submissions made by then handed to the
    // engine from the capture, and the records still held put back into their buffers. Answers the
    // number of calls taken up again.
    const std::size_t calls = std::min(matched, trace.capturedCalls);
    if (!trace.mapped || calls == 0 || calls >= trace.submissionsBefore.size()) return 0;
    CHUDManager& manager = CHUDManager_Instance();
    if (!manager.ReplayTarget(trace.prims)) return 0;
    if (rects_.count || frameRects_.count || triangles_.count) return 0;
    for (int i = 0; i < kQuadBuffers; ++i)
        if (quads_[i].count) return 0;
    for (int i = 0; i < kTextBuffers; ++i)
        if (text_[i].count) return 0;
    for (int i = 0; i < kSpriteBuffers; ++i)
        if (sprites_[i].count) return 0;
    if (!restyled_.empty() && !RemakeRestyled(trace, calls)) return 0;
    manager.ReplayDraws(trace.prims, trace.submissionsBefore[calls]);

    RefillHeld(trace, calls, places);
    return calls;
}

void CHUDRenderer::RefillHeld(Trace& trace, std::size_t calls, bool places) {
    // The records the buffers held when call `calls` was about to be batched, put back as they were, with the
    // primitives the capture made of them (see Made) and their places among the kept records. Their cells
    // too, where a buffer holds all it held at its flush.
    const auto first = std::lower_bound(trace.flushes.begin(), trace.flushes.end(), calls,
                                        [](const Trace::Flushed& f, std::size_t call) { return f.call < call; });
    bool seen[kBufferCount] = {};
    // Without their places (nothing captured from here on), the records are written only when something asks
    // about them or the buffer is drawn (see PutBack): most of them are only drawn.
    if (!places) lazyTrace_ = &trace;
    const auto refill = [&](auto& buffer, const Trace::Flushed& flushed, const auto& records, auto convert,
                            const std::vector<std::uint32_t>& prims) {
        if (!places) {
            const auto calls0 = trace.flushedCalls.begin() + std::ptrdiff_t(flushed.first);
            const int held = static_cast<int>(std::lower_bound(calls0, calls0 + flushed.count, calls) - calls0);
            if (held == 0) return;
            buffer.count = held;
            buffer.lazy = held;
            buffer.lazyFlush = static_cast<std::uint32_t>(&flushed - trace.flushes.data());
            buffer.made = held;
            buffer.texture = flushed.texture;
            buffer.begun = flushed.begun;
            SetArea(buffer, Box{});
            return;
        }
        // The records it held go back as they were, with the primitives the capture made of them (see Made).
        // Records of one call lie side by side and share its depth; the area grows as Cover grows it, record
        // by record, and is stored once.
        int count = buffer.count;
        Box area = BoxOfBuffer(buffer);
        std::uint32_t lastCall = ~std::uint32_t{0};
        float depth = 0.0f;
        for (std::uint32_t j = flushed.first; j < flushed.first + flushed.count; ++j) {
            const std::uint32_t call = trace.flushedCalls[j];
            if (call >= calls) break; // added after the part taken up again
            if (call != lastCall) {
                lastCall = call;
                depth = trace.calls[call].depth;
            }
            const std::uint32_t origin = trace.flushedOrigins[j];
            buffer.records[count] = convert(records[origin]);
            buffer.depths[count] = depth;
            buffer.madeAt[count] = prims[origin];
            if (places) {
                buffer.origins[count] = origin;
                buffer.originCalls[count] = call;
            }
            area.Join(BoxOf(buffer.records[count]));
            ++count;
        }
        if (count > buffer.count) SetArea(buffer, area);
        buffer.count = count;
        buffer.made = buffer.count;
        if (buffer.count) {
            buffer.texture = flushed.texture;
            buffer.begun = flushed.begun;
        }
        if (!trace.cellsMoved && buffer.count == static_cast<int>(flushed.count) && flushed.rowFirst <= flushed.rowLast) {
            // All of what it held then: its cells as they were marked.
            const std::uint64_t* words = &trace.cellWords[flushed.cells];
            for (int r = flushed.rowFirst; r <= flushed.rowLast; ++r, words += kCellWords)
                std::copy(words, words + kCellWords, buffer.cells[r]);
            buffer.marked = buffer.count;
        }
    };
    const auto asRect = [](const HUDFillRect& r) { return ToPrim(r); };
    const auto asQuad = [](const HUDTexQuad& q) { return ToPrim(q); };
    const auto asTriangle = [](const HUDTexTriangle& t) { return t; };
    for (auto at = first; at != trace.flushes.end(); ++at) {
        const int index = at->buffer;
        if (seen[index]) continue;
        seen[index] = true;
        if (index < 2)
            refill(index == 0 ? rects_ : frameRects_, *at, trace.rects, asRect, trace.rectPrims);
        else if (index == kBufferCount - 1)
            refill(triangles_, *at, trace.triangles, asTriangle, trace.trianglePrims);
        else if (index < 2 + kQuadBuffers)
            refill(quads_[index - 2], *at, trace.quads, asQuad, trace.quadPrims);
        else if (index < 2 + kQuadBuffers + kTextBuffers)
            refill(text_[index - 2 - kQuadBuffers], *at, trace.quads, asQuad, trace.quadPrims);
        else
            refill(sprites_[index - 2 - kQuadBuffers - kTextBuffers], *at, trace.quads, asQuad, trace.quadPrims);
    }
}

template <typename Held>
void CHUDRenderer::PutBack(Held& buffer, bool drawn) {
    // What RefillHeld leaves out (see Buffer::lazy), written as it would have written it. For a flush, the
    // batcher reads only the places and depths of records whose primitives lie in the capture it draws from,
    // so only those are written, unless one of the buffer's places lies past the capture's end (MadeOf then
    // hands none over: every record is made anew).
    if (buffer.lazy <= 0) return;
    const Trace& trace = *lazyTrace_;
    const Trace::Flushed& flushed = trace.flushes[buffer.lazyFlush];
    using Record = std::decay_t<decltype(buffer.records[0])>;
    const std::vector<std::uint32_t>* prims = &trace.quadPrims;
    std::size_t made = 0;
    if constexpr (std::is_same_v<Record, HUDPrimRect>) {
        prims = &trace.rectPrims;
        made = trace.prims.quads.size();
    } else if constexpr (std::is_same_v<Record, HUDPrimTexTriangle>) {
        prims = &trace.trianglePrims;
        made = trace.prims.triangles.size();
    } else {
        made = trace.prims.quads.size();
    }
    const auto record = [&](std::uint32_t origin) {
        if constexpr (std::is_same_v<Record, HUDPrimRect>)
            return ToPrim(trace.rects[origin]);
        else if constexpr (std::is_same_v<Record, HUDPrimTexTriangle>)
            return trace.triangles[origin];
        else
            return ToPrim(trace.quads[origin]);
    };
    const bool noted = trace.DepthsNoted();
    bool whole = !drawn;
    for (int k = buffer.lazy; k < buffer.count && !whole; ++k)
        whole = buffer.madeAt[k] != kHUDPrimNotMade && buffer.madeAt[k] >= made;
    for (bool again = true; again;) {
        again = false;
        Box area;
        std::uint32_t lastCall = ~std::uint32_t{0};
        float depth = 0.0f;
        for (int k = 0; k < buffer.lazy; ++k) {
            const std::uint32_t j = flushed.first + static_cast<std::uint32_t>(k);
            if (noted) {
                depth = trace.flushedDepths[j];
            } else {
                const std::uint32_t call = trace.flushedCalls[j];
                if (call != lastCall) {
                    lastCall = call;
                    depth = trace.calls[call].depth;
                }
            }
            const std::uint32_t origin = trace.flushedOrigins[j];
            const std::uint32_t at = (*prims)[origin];
            buffer.depths[k] = depth;
            buffer.madeAt[k] = at;
            if (whole) {
                buffer.records[k] = record(origin);
                area.Join(BoxOf(buffer.records[k]));
            } else if (at == kHUDPrimNotMade) {
                buffer.records[k] = record(origin);
            } else if (at >= made) {
                whole = again = true;
                break;
            }
        }
        if (whole && !again) {
            area.Join(BoxOfBuffer(buffer));
            SetArea(buffer, area);
        }
    }
    buffer.lazy = 0;
}

CHUDRenderer::TraceCall CHUDRenderer::CallNow(std::uint8_t kind, const void* records, int count) {
    return TraceCall{kind,
                     HasTexture(kind) ? texture_ : HUDTexture(0),
                     depth_,
                     0,
                     static_cast<std::uint32_t>(count),
                     replaying_,
                     replaying_ ? replaying_->version : 0,
                     replayingCall_,
                     unitTag_,
                     effect_,
                     CoversNow(kind, records, count)};
}

void CHUDRenderer::PutBackAll() {
    for (int index = 0; index < kBufferCount; ++index) VisitBuffer(index, [&](auto& buffer, int) { PutBack(buffer); });
}

void CHUDRenderer::Keep(std::uint8_t kind, const void* records, int count) {
    Trace& trace = traces_[building_];
    TraceCall call = CallNow(kind, records, count);
    trace.clears += call.clear ? 1u : 0u;
    if (IsRectKind(kind)) {
        const auto* r = static_cast<const HUDFillRect*>(records);
        call.first = static_cast<std::uint32_t>(trace.rects.size());
        trace.rects.insert(trace.rects.end(), r, r + count);
    } else if (kind == kTraceTriangles) {
        const auto* t = static_cast<const HUDTexTriangle*>(records);
        call.first = static_cast<std::uint32_t>(trace.triangles.size());
        trace.triangles.insert(trace.triangles.end(), t, t + count);
    } else {
        const auto* q = static_cast<const HUDTexQuad*>(records);
        call.first = static_cast<std::uint32_t>(trace.quads.size());
        if (count) trace.quads.insert(trace.quads.end(), q, q + count);
    }
    if (liveCapture_ && capturing_ == &trace) {
        // Batched next by the caller, captured: its records' places among the kept ones, and the submissions
        // made before it.
        originBase_ = call.first;
        originCall_ = static_cast<std::uint32_t>(trace.calls.size());
        trace.submissionsBefore.push_back(static_cast<std::uint32_t>(trace.prims.submissions.size()));
        trace.quadPrims.resize(trace.quads.size(), kHUDPrimNotMade);
        trace.rectPrims.resize(trace.rects.size(), kHUDPrimNotMade);
        trace.trianglePrims.resize(trace.triangles.size(), kHUDPrimNotMade);
    }
    trace.calls.push_back(call);
    ++trace.callsChanged;
}

void CHUDRenderer::BatchKept(const Trace& trace, std::size_t from, std::size_t to) {
    // The kept submissions go into the buffers as they came, with their depths and textures, flushing
    // what they flushed the first time.
    const float depth = depth_;
    const HUDTexture texture = texture_;
    const std::int32_t triangles = triangleCount_;
    const std::int32_t locked = depthLocked_;
    const std::int32_t effect = effect_;
    depthLocked_ = 1; // each takes the depth it was kept with; the steps were taken when it came
    rebatching_ = true;
    for (std::size_t i = from; i < to; ++i) {
        const TraceCall& call = trace.calls[i];
        cover_ = call.clear ? 1 : 0; // batched as it was
        depth_ = rejoined_ ? DepthAfterRejoining(trace, i) : call.depth;
        texture_ = call.texture;
        effect_ = call.effect;
        originBase_ = call.first;
        originCall_ = static_cast<std::uint32_t>(i);
        if (capturing_) capturing_->submissionsBefore.push_back(static_cast<std::uint32_t>(capturing_->prims.submissions.size()));
        const int count = static_cast<int>(call.count);
        switch (call.kind) {
            case kTraceRects:
                AddRects(rects_, 1, &trace.rects[call.first], count);
                break;
            case kTraceFrameRects:
                AddRects(frameRects_, 2, &trace.rects[call.first], count);
                break;
            case kTraceQuads:
                AddQuads(quads_, kQuadBuffers, 1, &trace.quads[call.first], count);
                break;
            case kTraceText:
                AddQuads(text_, kTextBuffers, 3, &trace.quads[call.first], count);
                break;
            case kTraceSprites:
                AddQuads(sprites_, kSpriteBuffers, 4, &trace.quads[call.first], count);
                break;
            case kTraceEffect:
                EmitEffect(trace.quads[call.first], call.first);
                break;
            case kTraceHeld:
                FlushAll();
                break;
            default:
                AddTriangles(&trace.triangles[call.first], count);
                break;
        }
    }
    rebatching_ = false;
    cover_ = -1;
    effect_ = effect;
    depth_ = depth;
    texture_ = texture;
    triangleCount_ = triangles;
    depthLocked_ = locked;
}

void CHUDRenderer::Diverge() {
    if (following_ < 0) return;
    const int index = following_;
    Trace& trace = traces_[index];
    following_ = -1;
    ++trace.generation;
    ++partings_;
    AbandonRenewal(); // a second parting: the kept segment stays as it is
    if (rejoined_) {
        // Parted again after the kept segment was rejoined (see Rejoin): the buffers hold what the kept
        // batching held where it was rejoined, so the calls matched since are batched onto them as they were.
        // The kept segment stays whole, with the calls changed in place since then made anew in its capture,
        // and the unit being walked may end where the kept batching stood at its end again.
        BatchKept(trace, rejoinedAt_, matched_);
        rejoined_ = false;
        if (!restyled_.empty()) RemakeRestyled(trace, matched_);
        restyled_.clear();
        if (made_.trace == index) {
            partedUnit_ = unitTag_;
            partedAt_ = matched_;
        }
        return;
    }
    if (expected_ >= 0 && parting_.empty())
        parting_ = "a draw past the HUD renderer after submission " + std::to_string(matched_) + " of " +
                   std::to_string(trace.calls.size());
    PutBackAll(); // the kept segment may be cut or forgotten below
    const std::size_t captured = trace.capturedCalls;
    // Kept anew from here (see StartSegment), unless the last segment rejoined the kept one after parting
    // from it (see Rejoin), which holds it as it is: captured as it is made, from the calls taken up again
    // on, so that the frames after it find the whole of it in the capture (the dialogs after a parting, the
    // held records), as they would had it repeated once. While the cursor moves, the next segment that parts
    // is kept anew instead, where the kept one stays whole (see below): a look drawn at the cursor (a hover
    // look, a tooltip) may be gone in the next frame, which, like the kept one again, would then part from
    // the one kept here, and so would the frames after it until the next one is kept anew.
    //
    // A unit made again from its record (not walked: its look is that of its last walk) that parts from the kept
    // segment finds it older than that walk: parted in and followed again after (see Rejoin), such a unit would
    // part in every frame until the kept segment is renewed. So where one parts, in this segment or the last,
    // it is kept anew while the cursor rests (a moving cursor keeps the rule above).
    //
    // A walked unit that parts while the cursor rests may renew the kept segment where it follows it again after
    // the unit (see FinishRenewal): the first parting after repeated segments is not kept anew then.
    if (replayingUnit_) staleSeen_ = true;
    const bool stale = (staleLast_ || replayingUnit_) && !cursorMoved_;
    // A unit that parted in its last walk as well (a list scrolling, a count running down) changes frame after
    // frame: renewing would be undone by the next frame, which follows the kept segment again after it all the same.
    const bool renewable = unitTag_ != 0 && !unitPartedLast_ && !replayingUnit_ && !cursorMoved_ && !keepNext_ &&
                           !stale && expected_ < 0 && !capturing_ && !liveCapture_ && trace.mapped &&
                           trace.capturedCalls == trace.calls.size() && matched_ < trace.calls.size();
    const bool due = (missedRun_ % 16 == 0 && !rejoinedLast_ && !renewable) || keepNext_ || stale;
    bool keepAnew = due && (keepNext_ || !cursorMoved_);
    keepNext_ = false;
    // Kept anew from here, the kept segment is no older than any unit made again after it.
    if (keepAnew) staleSeen_ = false;
    const std::size_t restored = RestoreKept(trace, matched_, (keepAnew || renewable) && !capturing_);
    if (due && !keepAnew) {
        if (restored)
            keepNext_ = true;
        else
            keepAnew = true;
    }
    const bool live = restored && keepAnew && !capturing_ && restored < trace.submissionsBefore.size();
    if (live) {
        CaptureOnFrom(trace, restored);
        capturing_ = &trace;
        liveCapture_ = true;
        trace.mapped = false;
        trace.capturedCalls = 0;
    }
    BatchKept(trace, restored, matched_);
    restyled_.clear();
    if (live) {
        trace.lastUse = ++useClock_;
    } else if (restored) {
        // How the calls taken up again were batched still holds: taken up again the next time a segment
        // parts from this one there or later. What the capture made of the records put back, and of the
        // later calls' records, is drawn from it for the rest of the segment (see Made).
        trace.lastUse = ++useClock_;
        made_.trace = index;
        made_.epoch = trace.primsEpoch;
        made_.from = matched_;
        made_.to = captured;
        if (!keepAnew) {
            // The unit being walked may end where the kept batching stood at its end (see Rejoin).
            partedUnit_ = unitTag_;
            partedAt_ = matched_;
            partedFlushes_ = bufferFlushes_;
            // Not kept anew: the kept segment stays whole, with this segment's changes in place up to the
            // parting (their primitives made anew by RestoreKept where captured: the capture still describes
            // every call it did). A segment that comes back to it, or parts from it at another place, follows
            // it as far as it goes, and the units after the parting find their primitives in it.
            if (renewable && restored == matched_) {
                StartRenewal(index, matched_);
                renewal_->insteadOfKeeping = missedRun_ % 16 == 0 && !rejoinedLast_;
            }
            return;
        }
        trace.capturedCalls = restored;
        made_.to = made_.from;
    } else {
        trace.ForgetPrims();
        if (missedRun_ >= 1) {
            // Not kept this time (see StartSegment).
            trace.Clear();
            building_ = -1;
            return;
        }
    }
    // The matched submissions begin the segment kept anew (the rest kept as it comes, where segments
    // are being kept), and it can be followed again as far as it goes.
    trace.valid = matched_ > 0;
    building_ = keepAnew ? index : -1;
    CutKept(trace, matched_);
    if (live) {
        trace.quadPrims.resize(trace.quads.size(), kHUDPrimNotMade);
        trace.rectPrims.resize(trace.rects.size(), kHUDPrimNotMade);
        trace.trianglePrims.resize(trace.triangles.size(), kHUDPrimNotMade);
    }
}

void CHUDRenderer::StopLiveCapture() {
    // Something drew past the renderer while a segment kept anew was being captured: the capture would hold
    // it, so it is dropped (the held records' primitives still come from the capture before it).
    if (!liveCapture_) return;
    Trace& trace = *capturing_;
    capturing_ = nullptr;
    liveCapture_ = false;
    CHUDManager_Instance().CaptureDraws(nullptr);
    trace.ForgetPrims();
}

void CHUDRenderer::CutKept(Trace& trace, std::size_t calls) {
    if (calls >= trace.calls.size()) return;
    std::size_t quadsEnd = 0, rectsEnd = 0, trianglesEnd = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        const TraceCall& call = trace.calls[i];
        if (call.count == 0) continue;
        const std::size_t end = std::size_t(call.first) + call.count;
        if (IsRectKind(call.kind))
            rectsEnd = end;
        else if (call.kind == kTraceTriangles)
            trianglesEnd = end;
        else
            quadsEnd = end;
    }
    trace.calls.resize(calls);
    ++trace.callsChanged;
    if (trace.descended > calls) trace.ForgetDescent();
    if (trace.areas.size() > calls) {
        trace.areas.resize(calls);
        for (Trace::Group& group : trace.groups)
            while (!group.calls.empty() && group.calls.back() >= calls) group.calls.pop_back();
    }
    trace.clears = 0;
    for (const TraceCall& call : trace.calls) trace.clears += call.clear ? 1u : 0u;
    trace.quads.resize(quadsEnd);
    trace.rects.resize(rectsEnd);
    trace.triangles.resize(trianglesEnd);
}

template <typename Visit>
void CHUDRenderer::VisitBuffer(int index, Visit visit) {
    if (index == 0)
        visit(rects_, 1);
    else if (index == 1)
        visit(frameRects_, 2);
    else if (index == kBufferCount - 1)
        visit(triangles_, 1);
    else if (index < 2 + kQuadBuffers)
        visit(quads_[index - 2], 1);
    else if (index < 2 + kQuadBuffers + kTextBuffers)
        visit(text_[index - 2 - kQuadBuffers], 3);
    else
        visit(sprites_[index - 2 - kQuadBuffers - kTextBuffers], 4);
}

namespace {

bool SameBox(const Box& a, const Box& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void CHUDRenderer::Rejoin(const UnitStart& start, UnitRange& range) {
    // The unit in whose walk the segment parted from the kept one has ended. Where the buffers now hold what
    // the kept batching held at the end of the unit's last walk, as far as anything batched after it can
    // tell (the same records in the same buffers and order, lying where they lay, or where nothing later of
    // their layer lies), and the depths go on from where they went on, every later call is batched as it was
    // kept: the segment follows the kept one again from there (later units are skipped), and its flush hands
    // over the kept batching's flushes from there on, with the held records as they are now (see
    // FlushRejoined).
    if (following_ >= 0 || building_ >= 0 || expected_ >= 0 || capturing_ || recording_ || replaying_ ||
        depthLocked_ || made_.spare || made_.trace < 0 || (start.started && start.trace != made_.trace) ||
        !MadeTrace())
        return;
    Trace& trace = traces_[made_.trace];
    // Where the segment parted in this unit, and where it first parted: the records of calls before that are
    // the kept ones, put back; any after it (a unit parted in and rejoined after before this one, the calls
    // batched since) may lie elsewhere.
    const std::size_t parted = partedAt_, firstParted = made_.from, calls = trace.calls.size();
    // Where the unit's calls end in the kept segment: as its last walk left them, or else where the run of
    // calls of the walk that kept the call it parted at ends. (Any place would do: what is batched from
    // there on is checked below, and every later call is followed as usual.)
    std::size_t to = start.lastTo;
    if (start.lastTrace != made_.trace) {
        if (parted >= calls) return;
        const std::uint64_t walk = trace.calls[parted].unit;
        to = parted + 1;
        while (to < calls && trace.calls[to].unit == walk) ++to;
    }
    if (!trace.valid || !trace.mapped || trace.capturedCalls != calls || trace.submissionsBefore.size() != calls + 1 ||
        to == 0 || to > calls || parted > to || start.at > parted)
        return;
    // The next walk of the unit, parting there again, finds it there too.
    range.partedTrace = made_.trace;
    range.partedTo = static_cast<std::uint32_t>(to);
    // The depths: the next call at its kept depth, after the one kept last; or, where the unit took another
    // number of steps, every later call one step nearer than the one before, as it was kept (checked below),
    // from where the depth stands now.
    const TraceCall& before = trace.calls[to - 1];
    if (before.kind == kTraceHeld || before.kind == kTraceEffect) return;
    const bool shifted = std::memcmp(&before.depth, &lastDepth_, sizeof lastDepth_) != 0 ||
                         (to < calls && std::memcmp(&trace.calls[to].depth, &depth_, sizeof depth_) != 0);
    if (shifted) {
        float next = lastDepth_;
        next -= kDepthStep;
        if (!descending_ || std::memcmp(&next, &depth_, sizeof depth_) != 0) return;
    }

    // What each buffer held when call `to` was batched: the records of earlier calls in its first flush from
    // there on. The records it holds now must be as many, of the same texture, in the same order of layer 1;
    // those that lie elsewhere are gathered by layer.
    const auto first = std::lower_bound(trace.flushes.begin(), trace.flushes.end(), to,
                                        [](const Trace::Flushed& f, std::size_t call) { return f.call < call; });
    int entry[kBufferCount];
    std::fill(std::begin(entry), std::end(entry), -1);
    for (auto at = first; at != trace.flushes.end(); ++at)
        if (entry[at->buffer] < 0) entry[at->buffer] = static_cast<int>(at - trace.flushes.begin());
    Box moved[5];
    // In layers 3 and 4, by buffer: a later call asks only about the buffers of other textures there.
    Box movedIn[kBufferCount];
    std::uint64_t keptBegun[kBufferCount] = {}, nowBegun[kBufferCount] = {};
    // Buffers holding more or fewer records than the kept ones did: the most either holds plus what the kept
    // batching added before drawing it, and by layer whether there is one.
    int fuller[kBufferCount] = {};
    bool resized[5] = {};
    bool same = true;
    for (int index = 0; index < kBufferCount && same; ++index) {
        VisitBuffer(index, [&](auto& buffer, int layer) {
            int held = 0;
            const Trace::Flushed* flushed = entry[index] >= 0 ? &trace.flushes[std::size_t(entry[index])] : nullptr;
            if (flushed) {
                // Its records come in the order of their calls.
                const auto calls0 = trace.flushedCalls.begin() + std::ptrdiff_t(flushed->first);
                held = static_cast<int>(std::lower_bound(calls0, calls0 + flushed->count, to) - calls0);
            }
            if (held == 0 && buffer.count == 0) return;
            // Held in both, of one texture: which buffer takes which texture, and the order in which layer 1
            // draws them, go on as they did.
            if (held == 0 || buffer.count == 0 || buffer.texture != flushed->texture) {
                same = false;
                return;
            }
            if (buffer.count != held) {
                fuller[index] = std::max(buffer.count, held) + static_cast<int>(flushed->count) - held;
                resized[layer] = true;
            }
            if (layer == 1) {
                keptBegun[index] = flushed->begun;
                nowBegun[index] = buffer.begun;
            }
            // Records put back or batched before the parting are the kept ones, where the buffer was not
            // drawn since; only the later ones can lie elsewhere.
            int from = 0;
            if (buffer.flushed <= partedFlushes_) {
                const auto calls0 = trace.flushedCalls.begin() + std::ptrdiff_t(flushed->first);
                from = static_cast<int>(std::lower_bound(calls0, calls0 + held, firstParted) - calls0);
            }
            if (from < buffer.lazy) PutBack(buffer);
            // Records only one of them holds count as lying elsewhere.
            for (int k = from; k < std::max(held, buffer.count); ++k) {
                Box was, now;
                if (k < held) {
                    const std::uint32_t origin = trace.flushedOrigins[flushed->first + std::uint32_t(k)];
                    if (index < 2)
                        was = BoxOf(trace.rects[origin]);
                    else if (index == kBufferCount - 1)
                        was = BoxOf(trace.triangles[origin]);
                    else
                        was = BoxOf(trace.quads[origin]);
                }
                if (k < buffer.count) now = BoxOf(buffer.records[k]);
                if (k < held && k < buffer.count && SameBox(was, now)) continue;
                moved[layer].Join(was);
                moved[layer].Join(now);
                movedIn[index].Join(was);
                movedIn[index].Join(now);
            }
        });
    }
    if (!same) return;
    int layerOne[kBufferCount], held = 0;
    for (int i = 0; i < kBufferCount; ++i)
        if (keptBegun[i]) layerOne[held++] = i;
    for (int a = 0; a < held; ++a)
        for (int b = a + 1; b < held; ++b) {
            const int i = layerOne[a], j = layerOne[b];
            if ((keptBegun[i] < keptBegun[j]) != (nowBegun[i] < nowBegun[j])) return;
        }
    // The later calls: none drawn at once; none of layers 1, 3 and 4 over a record that lies elsewhere; and the
    // covers they were kept with are what they cover now (Covers asks whether the depths still descend: where a
    // later call covered, they did at the unit's end in the kept segment).
    WorkOutAreas(trace);
    Trace::Later& later = trace.later;
    if (later.from != to || later.changed != trace.callsChanged) {
        later = Trace::Later{};
        later.from = to;
        later.changed = trace.callsChanged;
        for (std::size_t i = to; i < calls; ++i) {
            const TraceCall& call = trace.calls[i];
            later.effect = later.effect || call.kind == kTraceEffect;
            float stepped = trace.calls[i - 1].depth;
            stepped -= kDepthStep;
            if (call.kind == kTraceHeld || std::memcmp(&stepped, &call.depth, sizeof stepped) != 0) later.stepped = false;
            later.covers = later.covers || call.clear;
            later.layerOne = later.layerOne || call.kind == kTraceRects || call.kind == kTraceQuads;
            const int layer = LayerOfKind(call.kind);
            if (layer == 0) continue;
            later.largest[layer] = std::max(later.largest[layer], static_cast<int>(call.count));
            std::vector<HUDTexture>& seen = later.textures[layer];
            if (layer >= 3 && seen.size() <= std::size_t(kSpriteBuffers) &&
                std::find(seen.begin(), seen.end(), call.texture) == seen.end())
                seen.push_back(call.texture);
            if (layer != 2 && call.count) later.areas[layer].Join(trace.areas[i]);
        }
    }
    if (later.effect || (shifted && !later.stepped)) return;
    // The textures of layers 3 and 4 held or drawn later, where a buffer there holds more or fewer records: so
    // few that no buffer is ever taken from another texture (the fullest would be chosen).
    for (int layer = 3; layer <= 4; ++layer) {
        if (!resized[layer]) continue;
        const int from = layer == 3 ? 2 + kQuadBuffers : 2 + kQuadBuffers + kTextBuffers;
        const int n = layer == 3 ? kTextBuffers : kSpriteBuffers;
        std::vector<HUDTexture> seen = later.textures[layer];
        for (int index = from; index < from + n; ++index) {
            const HUDTexture texture = entry[index] >= 0 ? trace.flushes[std::size_t(entry[index])].texture : 0;
            if (entry[index] >= 0 && std::find(seen.begin(), seen.end(), texture) == seen.end()) seen.push_back(texture);
        }
        if (seen.size() >= std::size_t(n)) return;
    }
    // No later call of layers 1, 3 and 4 over a record that lies elsewhere (looked at one by one only where
    // they cover its area together).
    for (const int layer : {1, 3, 4}) {
        if (!later.areas[layer].Meets(moved[layer])) continue;
        const int from = layer == 3 ? 2 + kQuadBuffers : 2 + kQuadBuffers + kTextBuffers;
        const int n = layer == 1 ? 0 : layer == 3 ? kTextBuffers : kSpriteBuffers;
        for (std::size_t i = to; i < calls; ++i) {
            const TraceCall& call = trace.calls[i];
            if (LayerOfKind(call.kind) != layer || !call.count || !trace.areas[i].Meets(moved[layer])) continue;
            if (layer == 1) return;
            // The buffer of its own texture is not asked about; those of other textures are, until the kept
            // batching drew them (after that they hold only records of later calls, which lie where they lay).
            for (int index = from; index < from + n; ++index) {
                if (movedIn[index].Empty() || entry[index] < 0) continue;
                const Trace::Flushed& flushed = trace.flushes[std::size_t(entry[index])];
                if (flushed.texture != call.texture && i <= flushed.call && trace.areas[i].Meets(movedIn[index]))
                    return;
            }
        }
    }
    const int* largest = later.largest;
    if (later.covers ? !descending_ : (descending_ && later.layerOne)) {
        // No later call covered (where one did, the kept depths descended at the unit's end, and so must
        // these): whether the kept depths still descended there tells whether any could.
        if (later.covers || !KeptDescends(trace, to)) return;
    }
    // No buffer holding more or fewer records fills up before the kept batching drew it.
    for (int index = 0; index < kBufferCount; ++index) {
        if (!fuller[index]) continue;
        bool fits = true;
        VisitBuffer(index, [&](auto& buffer, int layer) { fits = fuller[index] + largest[layer] <= buffer.capacity; });
        if (!fits) return;
    }
    following_ = made_.trace;
    matched_ = to;
    rejoined_ = true;
    rejoinedAt_ = to;
    rejoinedDepths_.clear();
    if (renewing_) {
        // The unit's new calls take the place of as many kept ones, at the kept depths after them.
        Renewal& renewal = *renewal_;
        if (!shifted && renewal.trace == made_.trace && renewal.parted == parted && parted == firstParted &&
            parted <= to && renewal.calls.size() == to - parted) {
            renewal.rejoined = true;
            renewal.to = to;
            for (std::size_t i = parted; i < to; ++i) {
                const TraceCall& call = trace.calls[i];
                std::uint32_t& end = renewal.ends[RecordClass(call.kind)];
                end = std::max(end, call.first + call.count);
            }
        } else {
            AbandonRenewal();
        }
    }
    if (shifted) {
        // The depths the later calls take now.
        float depth = depth_;
        rejoinedDepths_.reserve(calls - to);
        for (std::size_t i = to; i < calls; ++i) {
            rejoinedDepths_.push_back(depth);
            depth -= kDepthStep;
        }
    }
    ++rejoins_;
}

bool CHUDRenderer::KeptDescends(Trace& trace, std::size_t calls) {
    // Worked out once per kept segment as far as asked (an effect quad, drawn at a depth of its own or
    // stepping, is not told apart: it counts as breaking the descent).
    while (!trace.descentBroken && trace.descended < calls) {
        const TraceCall& call = trace.calls[trace.descended];
        if (call.kind != kTraceHeld) {
            if (call.kind == kTraceEffect || !(call.depth < trace.descentLast)) {
                trace.descentBroken = true;
                break;
            }
            trace.descentLast = call.depth;
        }
        ++trace.descended;
    }
    return trace.descended >= calls;
}

float CHUDRenderer::DepthAfterRejoining(const Trace& trace, std::size_t call) const {
    return call >= rejoinedAt_ && call - rejoinedAt_ < rejoinedDepths_.size() ? rejoinedDepths_[call - rejoinedAt_]
                                                                             : trace.calls[call].depth;
}

void CHUDRenderer::FlushRejoined(Trace& trace) {
    // A segment that followed the kept one again from `rejoinedAt_` to its end: the kept batching's flushes
    // from there on, each buffer drawing what it holds (the records held at the rejoining, as they are now)
    // and the kept records the kept flush drew after them, whose primitives lie in the capture.
    const bool remade = restyled_.empty() || RemakeRestyled(trace, trace.calls.size());
    if (!remade) {
        AbandonRenewal();
        BatchKept(trace, rejoinedAt_, matched_);
    } else {
        const auto first = std::lower_bound(trace.flushes.begin(), trace.flushes.end(), rejoinedAt_,
                                            [](const Trace::Flushed& f, std::size_t call) { return f.call < call; });
        // The kept depths as noted, where the later calls kept them.
        const bool noted = rejoinedDepths_.empty() && trace.DepthsNoted();
        // Renewing: each kept record's place among the kept ones after the unit's new records (by RecordClass).
        std::int64_t shift[3] = {};
        if (renewing_) {
            Renewal& renewal = *renewal_;
            std::uint32_t added[3] = {};
            for (const TraceCall& call : renewal.calls) added[RecordClass(call.kind)] += call.count;
            for (int k = 0; k < 3; ++k)
                shift[k] = std::int64_t(added[k]) - (std::int64_t(renewal.ends[k]) - std::int64_t(renewal.starts[k]));
            // Layer 1's buffers that held nothing at the rejoining begin after every one begun so far.
            bool seen[kBufferCount] = {};
            std::uint64_t lowest = ~std::uint64_t{0};
            for (auto at = first; at != trace.flushes.end(); ++at) {
                const bool firstSeen = !seen[at->buffer];
                seen[at->buffer] = true;
                VisitBuffer(at->buffer, [&](auto& buffer, int layer) {
                    if (layer == 1 && !(firstSeen && buffer.count)) lowest = std::min(lowest, at->begun);
                });
            }
            renewal.begunShift = lowest == ~std::uint64_t{0} ? 0 : layerOneClock_ + 1 - lowest;
        }
        // Renewing (the later calls at their kept depths): a kept flush of records of later calls only is in the
        // capture as it is. Its submissions are handed over from there and copied into the capture made anew;
        // `cursor`: the kept submissions not looked at yet.
        std::size_t cursor = trace.submissionsBefore[rejoinedAt_];
        const auto replayKept = [&](const Trace::Flushed& flushed, int k, std::uint64_t begun) {
            const HUDPrimCapture& kept = trace.prims;
            const std::vector<std::uint32_t>& map = k == 0   ? trace.rectPrims
                                                    : k == 2 ? trace.trianglePrims
                                                             : trace.quadPrims;
            if (flushed.count == 0) return false;
            // Its records' primitives lie one after another, as the kept flush made them.
            const std::uint32_t from = map[trace.flushedOrigins[flushed.first]];
            if (from == kHUDPrimNotMade ||
                map[trace.flushedOrigins[flushed.first + flushed.count - 1]] != from + flushed.count - 1)
                return false;
            const bool triangles = k == 2;
            std::size_t s = cursor;
            while (s < kept.submissions.size() &&
                   !(kept.submissions[s].triangles == triangles && kept.submissions[s].first == from))
                ++s;
            std::size_t e = s;
            std::uint32_t covered = 0;
            while (e < kept.submissions.size() && covered < flushed.count &&
                   kept.submissions[e].triangles == triangles && kept.submissions[e].first == from + covered &&
                   kept.submissions[e].effect == -1)
                covered += kept.submissions[e++].count;
            if (covered != flushed.count || !CHUDManager_Instance().ReplayDraws(kept, e, s)) return false;
            cursor = e;
            Renewal& renewal = *renewal_;
            HUDPrimCapture& capture = renewal.capture;
            const std::size_t at = triangles ? capture.triangles.size() : capture.quads.size();
            renewal.flushes.push_back({flushed.buffer, flushed.texture, flushed.call,
                                       static_cast<std::uint32_t>(renewal.origins.size()), flushed.count, 0, 1, 0,
                                       begun});
            renewal.flushPrims.push_back(static_cast<std::uint32_t>(at));
            renewal.flushSubmissions.push_back(static_cast<std::uint32_t>(capture.submissions.size()));
            for (std::size_t i = s; i < e; ++i) {
                HUDPrimCapture::Submission sub = kept.submissions[i];
                sub.first = static_cast<std::uint32_t>(sub.first - from + at);
                capture.submissions.push_back(sub);
            }
            if (triangles)
                capture.triangles.insert(capture.triangles.end(), kept.triangles.begin() + std::ptrdiff_t(from),
                                         kept.triangles.begin() + std::ptrdiff_t(from + flushed.count));
            else
                capture.quads.insert(capture.quads.end(), kept.quads.begin() + std::ptrdiff_t(from),
                                     kept.quads.begin() + std::ptrdiff_t(from + flushed.count));
            const auto notes = [&flushed](const auto& all) {
                return std::make_pair(all.begin() + std::ptrdiff_t(flushed.first),
                                      all.begin() + std::ptrdiff_t(flushed.first + flushed.count));
            };
            const std::size_t first = renewal.origins.size();
            const auto origins = notes(trace.flushedOrigins);
            renewal.origins.insert(renewal.origins.end(), origins.first, origins.second);
            const std::uint32_t moved = static_cast<std::uint32_t>(shift[k]); // modulo 2^32, as the places are
            for (std::size_t i = first; i < renewal.origins.size(); ++i) renewal.origins[i] += moved;
            const auto calls = notes(trace.flushedCalls);
            renewal.originCalls.insert(renewal.originCalls.end(), calls.first, calls.second);
            if (noted) {
                const auto depths = notes(trace.flushedDepths);
                renewal.depths.insert(renewal.depths.end(), depths.first, depths.second);
            } else {
                for (auto call = calls.first; call != calls.second; ++call)
                    renewal.depths.push_back(trace.calls[*call].depth);
            }
            return true;
        };
        bool seen[kBufferCount] = {};
        for (auto at = first; at != trace.flushes.end(); ++at) {
            const Trace::Flushed& flushed = *at;
            const bool firstSeen = !seen[flushed.buffer];
            seen[flushed.buffer] = true;
            VisitBuffer(flushed.buffer, [&](auto& buffer, int layer) {
                if (renewing_) {
                    originCall_ = flushed.call;
                    const bool later = !(firstSeen && buffer.count);
                    if (layer == 1 && later) {
                        buffer.begun = flushed.begun + renewal_->begunShift;
                        layerOneClock_ = std::max(layerOneClock_, buffer.begun);
                    }
                    const int k = flushed.buffer < 2 ? 0 : flushed.buffer == kBufferCount - 1 ? 2 : 1;
                    if (later && replayKept(flushed, k, layer == 1 ? buffer.begun : flushed.begun)) {
                        buffer.flushed = ++bufferFlushes_;
                        return;
                    }
                }
                int count = buffer.count;
                Box area = BoxOfBuffer(buffer);
                std::uint32_t lastCall = ~std::uint32_t{0};
                float depth = 0.0f;
                for (std::uint32_t j = flushed.first; j < flushed.first + flushed.count; ++j) {
                    const std::uint32_t call = trace.flushedCalls[j];
                    if (call < rejoinedAt_) continue; // held at the rejoining: in the buffer as it is now
                    if (noted) {
                        depth = trace.flushedDepths[j];
                    } else if (call != lastCall) {
                        lastCall = call;
                        depth = DepthAfterRejoining(trace, call);
                    }
                    // Drawn at once: a record whose primitive lies in the capture needs no more than where it lies
                    // and its depth (see Made).
                    const std::uint32_t origin = trace.flushedOrigins[j];
                    using Record = std::decay_t<decltype(buffer.records[0])>;
                    std::uint32_t& at = buffer.madeAt[count];
                    if constexpr (std::is_same_v<Record, HUDPrimRect>) {
                        at = trace.rectPrims[origin];
                        if (at == kHUDPrimNotMade) buffer.records[count] = ToPrim(trace.rects[origin]);
                    } else if constexpr (std::is_same_v<Record, HUDPrimTexTriangle>) {
                        at = trace.trianglePrims[origin];
                        if (at == kHUDPrimNotMade) buffer.records[count] = trace.triangles[origin];
                    } else {
                        at = trace.quadPrims[origin];
                        if (at == kHUDPrimNotMade) buffer.records[count] = ToPrim(trace.quads[origin]);
                    }
                    if (at == kHUDPrimNotMade) area.Join(BoxOf(buffer.records[count]));
                    buffer.depths[count] = depth;
                    if (renewing_) {
                        const int k = flushed.buffer < 2 ? 0 : flushed.buffer == kBufferCount - 1 ? 2 : 1;
                        buffer.origins[count] = static_cast<std::uint32_t>(std::int64_t(origin) + shift[k]);
                        buffer.originCalls[count] = call;
                    }
                    ++count;
                    ++buffer.made;
                }
                if (count > buffer.count) SetArea(buffer, area);
                buffer.count = count;
                buffer.texture = flushed.texture;
                FlushBuffer(buffer);
            });
        }
    }
    // Anything still held (nothing, when the kept flushes drew it all) goes as a segment's end draws it.
    originCall_ = static_cast<std::uint32_t>(trace.calls.size());
    const std::size_t submissionsAtEnd = renewing_ ? renewal_->capture.submissions.size() : 0;
    for (int l = 1; l <= 4; ++l) FlushLayer(l);
    if (renewing_) {
        renewing_ = false;
        CHUDManager_Instance().CaptureDraws(nullptr);
        if (FinishRenewal(trace, submissionsAtEnd))
            ++renewals_;
        else if (renewal_->insteadOfKeeping)
            keepNext_ = true;
        renewal_->Reset();
    }
    restyled_.clear();
    rejoined_ = false;
    rejoinedLast_ = true;
    lastRepeated_ = -1;
    ++flushes_;
    following_ = -1;
    texture_ = 0;
    ++missedRun_;
    EndSegment();
}

void CHUDRenderer::StartRenewal(int index, std::size_t parted) {
    // The segment parted from the kept one in a walked unit, the records held there put back with their places:
    // from here on its calls are kept aside and what the engine is handed is captured aside (see FinishRenewal).
    Renewal& renewal = *renewal_;
    renewal.Reset();
    const Trace& trace = traces_[index];
    renewal.trace = index;
    renewal.parted = parted;
    for (std::size_t i = 0; i < parted; ++i) {
        const TraceCall& call = trace.calls[i];
        std::uint32_t& start = renewal.starts[RecordClass(call.kind)];
        start = std::max(start, call.first + call.count);
    }
    std::copy(std::begin(renewal.starts), std::end(renewal.starts), std::begin(renewal.ends));
    // The capture made anew begins with what the kept one held before the parting, handed over already.
    const HUDPrimCapture& kept = trace.prims;
    renewal.submissions = trace.submissionsBefore[parted];
    for (std::size_t i = 0; i < renewal.submissions; ++i) {
        const HUDPrimCapture::Submission& sub = kept.submissions[i];
        (sub.triangles ? renewal.prefix[2] : renewal.prefix[1]) = sub.first + sub.count;
    }
    renewal.prefix[0] = renewal.prefix[1];
    HUDPrimCapture& capture = renewal.capture;
    capture.prim = kept.prim;
    capture.attachment = kept.attachment;
    capture.complete = kept.complete;
    capture.submissions.assign(kept.submissions.begin(),
                               kept.submissions.begin() + std::ptrdiff_t(renewal.submissions));
    capture.quads.assign(kept.quads.begin(), kept.quads.begin() + std::ptrdiff_t(renewal.prefix[1]));
    capture.triangles.assign(kept.triangles.begin(), kept.triangles.begin() + std::ptrdiff_t(renewal.prefix[2]));
    CHUDManager_Instance().CaptureOn(&capture);
    renewing_ = true;
}

void CHUDRenderer::RenewKeep(std::uint8_t kind, const void* records, int count) {
    // A call of the parted unit, batched next by the caller: kept aside, its records' places and its call's
    // place in the kept segment as it will stand once renewed.
    Renewal& renewal = *renewal_;
    if (kind == kTraceEffect || kind == kTraceHeld || renewal.rejoined) {
        AbandonRenewal();
        return;
    }
    TraceCall call = CallNow(kind, records, count);
    const int k = RecordClass(kind);
    if (k == 0) {
        const auto* r = static_cast<const HUDFillRect*>(records);
        call.first = static_cast<std::uint32_t>(renewal.rects.size());
        renewal.rects.insert(renewal.rects.end(), r, r + count);
    } else if (k == 2) {
        const auto* t = static_cast<const HUDTexTriangle*>(records);
        call.first = static_cast<std::uint32_t>(renewal.triangles.size());
        renewal.triangles.insert(renewal.triangles.end(), t, t + count);
    } else {
        const auto* q = static_cast<const HUDTexQuad*>(records);
        call.first = static_cast<std::uint32_t>(renewal.quads.size());
        renewal.quads.insert(renewal.quads.end(), q, q + count);
    }
    originBase_ = renewal.starts[k] + call.first;
    originCall_ = static_cast<std::uint32_t>(renewal.parted + renewal.calls.size());
    renewal.submissionsBefore.push_back(static_cast<std::uint32_t>(renewal.capture.submissions.size()));
    renewal.calls.push_back(call);
}

template <typename Held>
void CHUDRenderer::NoteRenewed(const Held& buffer, std::size_t submissionsBefore, std::size_t primsBefore,
                               std::size_t primsAfter) {
    // A buffer drawn since the parting, noted as MapFlushed notes one (without its cells).
    Renewal& renewal = *renewal_;
    const std::size_t count = static_cast<std::size_t>(buffer.count);
    if (primsAfter - primsBefore != count) {
        renewal.complete = false;
        return;
    }
    renewal.flushes.push_back({static_cast<std::uint8_t>(BufferIndex(buffer)), buffer.texture, originCall_,
                               static_cast<std::uint32_t>(renewal.origins.size()), static_cast<std::uint32_t>(count), 0,
                               1, 0, buffer.begun});
    renewal.flushPrims.push_back(static_cast<std::uint32_t>(primsBefore));
    renewal.flushSubmissions.push_back(static_cast<std::uint32_t>(submissionsBefore));
    renewal.origins.insert(renewal.origins.end(), buffer.origins.get(), buffer.origins.get() + count);
    renewal.originCalls.insert(renewal.originCalls.end(), buffer.originCalls.get(), buffer.originCalls.get() + count);
    renewal.depths.insert(renewal.depths.end(), buffer.depths.get(), buffer.depths.get() + count);
}

void CHUDRenderer::AbandonRenewal() {
    if (!renewing_) return;
    renewing_ = false;
    // A parting that was due to be kept anew was not, in the hope of renewing: the next one is.
    if (renewal_->insteadOfKeeping) keepNext_ = true;
    CHUDManager_Instance().CaptureDraws(nullptr);
    renewal_->Reset();
}

bool CHUDRenderer::FinishRenewal(Trace& trace, std::size_t submissionsAtEnd) {
    // The segment rejoined the kept one after the unit it parted in and went on as it: the kept segment takes the
    // unit's new calls in place of its old ones, and from the parting on the capture and the notes of how it
    // was batched are this segment's (what the engine was handed since, and the buffers drawn since). What it
    // holds before the parting stays; the calls after the unit keep their places, their records and the places
    // of their primitives move by as much as the unit's grew or shrank. Nothing changes where anything is in
    // doubt: the kept segment then stays as the rejoining left it.
    Renewal& renewal = *renewal_;
    const std::size_t parted = renewal.parted, to = renewal.to, calls = trace.calls.size();
    CHUDManager& manager = CHUDManager_Instance();
    if (!renewal.rejoined || !renewal.complete || !renewal.capture.complete || !trace.mapped ||
        trace.capturedCalls != calls || trace.submissionsBefore.size() != calls + 1 || parted >= calls || to > calls ||
        renewal.calls.size() != to - parted || !manager.ReplayTarget(trace.prims) ||
        !manager.ReplayTarget(renewal.capture))
        return false;
    // What the capture held before the parting.
    const std::size_t submissions = renewal.submissions;
    const std::uint32_t* prefix = renewal.prefix;
    if (submissions != trace.submissionsBefore[parted]) return false;
    // The records by kind of place: those before the unit's, the unit's new ones, those after it.
    std::uint32_t added[3] = {}, sizes[3] = {};
    for (const TraceCall& call : renewal.calls) added[RecordClass(call.kind)] += call.count;
    const std::size_t kept[3] = {trace.rects.size(), trace.quads.size(), trace.triangles.size()};
    std::int64_t shift[3] = {};
    for (int k = 0; k < 3; ++k) {
        if (renewal.ends[k] > kept[k]) return false;
        shift[k] = std::int64_t(added[k]) - (std::int64_t(renewal.ends[k]) - std::int64_t(renewal.starts[k]));
        sizes[k] = static_cast<std::uint32_t>(std::int64_t(kept[k]) + shift[k]);
    }
    // Where each record's primitive lies in the renewed capture: as before where it was drawn before the parting,
    // else where the buffer drawn since placed it. Every record must have one.
    std::vector<std::uint32_t> places[3];
    const std::vector<std::uint32_t>* old[3] = {&trace.rectPrims, &trace.quadPrims, &trace.trianglePrims};
    for (int k = 0; k < 3; ++k) {
        if (old[k]->size() != kept[k]) return false;
        places[k].assign(sizes[k], kHUDPrimNotMade);
        for (std::uint32_t i = 0; i < renewal.starts[k]; ++i) {
            const std::uint32_t at = (*old[k])[i];
            if (at != kHUDPrimNotMade && at < prefix[k]) places[k][i] = at;
        }
    }
    std::size_t unplaced[3] = {};
    for (int k = 0; k < 3; ++k)
        unplaced[k] = static_cast<std::size_t>(std::count(places[k].begin(), places[k].end(), kHUDPrimNotMade));
    for (std::size_t f = 0; f < renewal.flushes.size(); ++f) {
        const Trace::Flushed& flushed = renewal.flushes[f];
        const int k = flushed.buffer < 2 ? 0 : flushed.buffer == kBufferCount - 1 ? 2 : 1;
        std::uint32_t* place = places[k].data();
        const std::uint32_t* origin = renewal.origins.data() + flushed.first;
        const std::uint32_t at = renewal.flushPrims[f];
        for (std::uint32_t i = 0; i < flushed.count; ++i) {
            if (origin[i] >= sizes[k]) return false;
            unplaced[k] -= place[origin[i]] == kHUDPrimNotMade ? 1 : 0;
            place[origin[i]] = at + i;
        }
    }
    if (unplaced[0] || unplaced[1] || unplaced[2]) return false;

    // The calls: the unit's new ones in place of its old ones, those after it with their records moved.
    bool sameGroups = true;
    for (std::size_t i = parted; i < to; ++i) {
        TraceCall call = renewal.calls[i - parted];
        const TraceCall& was = trace.calls[i];
        sameGroups = sameGroups && was.kind == call.kind && was.texture == call.texture;
        call.first += renewal.starts[RecordClass(call.kind)];
        trace.calls[i] = call;
    }
    for (std::size_t i = to; i < calls; ++i) {
        TraceCall& call = trace.calls[i];
        call.first = static_cast<std::uint32_t>(std::int64_t(call.first) + shift[RecordClass(call.kind)]);
    }
    const auto splice = [&](auto& records, const auto& now, int k) {
        // The records after the unit's moved once, by as many as it grew or shrank.
        const std::size_t start = renewal.starts[k], end = renewal.ends[k], size = records.size();
        if (shift[k] > 0) {
            records.resize(size + std::size_t(shift[k]));
            std::move_backward(records.begin() + std::ptrdiff_t(end), records.begin() + std::ptrdiff_t(size),
                               records.end());
        } else if (shift[k] < 0) {
            std::move(records.begin() + std::ptrdiff_t(end), records.end(),
                      records.begin() + std::ptrdiff_t(start + now.size()));
            records.resize(size - std::size_t(-shift[k]));
        }
        std::copy(now.begin(), now.end(), records.begin() + std::ptrdiff_t(start));
    };
    splice(trace.rects, renewal.rects, 0);
    splice(trace.quads, renewal.quads, 1);
    splice(trace.triangles, renewal.triangles, 2);
    trace.rectPrims.swap(places[0]);
    trace.quadPrims.swap(places[1]);
    trace.trianglePrims.swap(places[2]);

    // The capture: what it held before the parting, then what was handed over since (the old one's storage kept
    // for the next renewal).
    trace.prims.submissions.swap(renewal.capture.submissions);
    trace.prims.quads.swap(renewal.capture.quads);
    trace.prims.triangles.swap(renewal.capture.triangles);

    // The notes: the flushes before the parting, then those made since (their cells not noted: marked afresh
    // where the batching is taken up again).
    const auto firstAfter = std::lower_bound(trace.flushes.begin(), trace.flushes.end(), parted,
                                             [](const Trace::Flushed& f, std::size_t call) { return f.call < call; });
    trace.flushes.erase(firstAfter, trace.flushes.end());
    std::size_t origins = 0, words = 0;
    for (const Trace::Flushed& f : trace.flushes) {
        origins = std::max<std::size_t>(origins, std::size_t(f.first) + f.count);
        if (f.rowFirst <= f.rowLast)
            words = std::max<std::size_t>(words, f.cells + std::size_t(f.rowLast - f.rowFirst + 1) * kCellWords);
    }
    const bool depthsNoted = trace.DepthsNoted();
    trace.flushedOrigins.resize(origins);
    trace.flushedCalls.resize(origins);
    trace.flushedDepths.resize(origins);
    trace.cellWords.resize(words);
    for (Trace::Flushed flushed : renewal.flushes) {
        flushed.first += static_cast<std::uint32_t>(origins);
        trace.flushes.push_back(flushed);
    }
    trace.flushedOrigins.insert(trace.flushedOrigins.end(), renewal.origins.begin(), renewal.origins.end());
    trace.flushedCalls.insert(trace.flushedCalls.end(), renewal.originCalls.begin(), renewal.originCalls.end());
    trace.flushedDepths.insert(trace.flushedDepths.end(), renewal.depths.begin(), renewal.depths.end());
    if (!depthsNoted) trace.depthsMoved = true;
    trace.cellsMoved = true;
    // The submissions made before each call from the parting on (the capture made anew held those before the
    // parting from its start): the unit's as they came, and each later call's those before the first flush noted
    // at or after it.
    trace.submissionsBefore.resize(parted + 1);
    for (std::size_t i = parted + 1; i < to; ++i)
        trace.submissionsBefore.push_back(renewal.submissionsBefore[i - parted]);
    std::size_t f = 0;
    for (std::size_t i = std::max(to, parted + 1); i <= calls; ++i) {
        while (f < renewal.flushes.size() && renewal.flushes[f].call < i) ++f;
        const std::size_t before = f < renewal.flushes.size() ? renewal.flushSubmissions[f] : submissionsAtEnd;
        trace.submissionsBefore.push_back(static_cast<std::uint32_t>(before));
    }

    // What is worked out from the calls.
    if (sameGroups) {
        for (std::size_t i = parted; i < to && i < trace.areas.size(); ++i) {
            const TraceCall& c = trace.calls[i];
            const int count = static_cast<int>(c.count);
            trace.areas[i] = IsRectKind(c.kind)          ? AreaOf(&trace.rects[c.first], count)
                             : c.kind == kTraceTriangles ? AreaOf(&trace.triangles[c.first], count)
                             : count                     ? AreaOf(&trace.quads[c.first], count)
                                                         : Box{};
        }
    } else if (trace.areas.size() > parted) {
        trace.areas.resize(parted);
        for (Trace::Group& group : trace.groups)
            group.calls.erase(std::lower_bound(group.calls.begin(), group.calls.end(), std::uint32_t(parted)),
                              group.calls.end());
    }
    trace.clears = 0;
    for (const TraceCall& call : trace.calls) trace.clears += call.clear ? 1u : 0u;
    if (trace.descended > parted) trace.ForgetDescent();
    ++trace.generation;
    ++trace.callsChanged;
    ++trace.primsEpoch;
    trace.mapped = true;
    trace.capturedCalls = calls;
    trace.lastUse = ++useClock_;
    return true;
}

bool CHUDRenderer::LastFlushRepeated(SegmentMark& mark) const {
    if (lastRepeated_ < 0) return false;
    const Trace& trace = traces_[lastRepeated_];
    if (!trace.valid || !trace.prims.complete) return false;
    mark.trace = lastRepeated_;
    mark.generation = trace.generation;
    return true;
}

bool CHUDRenderer::ReplaySegment(const SegmentMark& mark, int triangles) {
    if (mark.trace < 0 || mark.trace >= kTraces || segmentStarted_) return false;
    Trace& trace = traces_[mark.trace];
    if (!trace.valid || trace.generation != mark.generation) return false;
    if (!CHUDManager_Instance().ReplayDraws(trace.prims)) return false;
    trace.lastUse = ++useClock_;
    lastRepeated_ = mark.trace;
    ++flushes_;
    triangleCount_ += triangles;
    texture_ = 0;
    missedRun_ = 0;
    return true;
}

void CHUDRenderer::ExpectRepeat(const SegmentMark& mark) {
    // Submissions already under way would join the segment: nothing can be expected of it then.
    expected_ = segmentStarted_ ? -1 : mark.trace;
    expectedGeneration_ = mark.generation;
    expectedRepeated_ = false;
    parting_.clear();
}

bool CHUDRenderer::EndExpectRepeat(std::string& what) {
    const bool repeated = expected_ < 0 || expectedRepeated_;
    what = repeated ? std::string() : (parting_.empty() ? std::string("the kept frame was dropped") : parting_);
    expected_ = -1;
    expectedRepeated_ = false;
    parting_.clear();
    return repeated;
}

void CHUDRenderer::NoteParting(const char* how, std::uint8_t kind, const void* records, int count) {
    if (!parting_.empty()) return;
    static const char* const kKinds[] = {"rectangles",   "frame rectangles", "quads",       "text quads",
                                         "sprite quads", "triangles",        "effect quads", "held buffers drawn"};
    const Trace& trace = traces_[expected_];
    std::string what = "submission " + std::to_string(following_ >= 0 ? matched_ : 0) + " " + how + ": now " +
                       std::to_string(count) + " " + kKinds[kind % 8] + ", texture " + std::to_string(texture_);
    if (following_ >= 0 || matched_ == 0) {
        const std::size_t at = following_ >= 0 ? matched_ : 0;
        if (at < trace.calls.size()) {
            const TraceCall& kept = trace.calls[at];
            what += "; kept " + std::to_string(kept.count) + " " + kKinds[kept.kind % 8] + ", texture " +
                    std::to_string(kept.texture);
            if (kept.kind == kind && kept.count == static_cast<std::uint32_t>(count) && !IsRectKind(kind) &&
                kind != kTraceTriangles) {
                const auto* now = static_cast<const HUDTexQuad*>(records);
                for (int i = 0; i < count; ++i) {
                    const HUDTexQuad& k = trace.quads[kept.first + std::size_t(i)];
                    if (std::memcmp(&k, &now[i], sizeof k) == 0) continue;
                    what += "; quad " + std::to_string(i) + " at (" + std::to_string(now[i].x) + ", " +
                            std::to_string(now[i].y) + ") " + std::to_string(now[i].width) + " x " +
                            std::to_string(now[i].height) + ", kept at (" + std::to_string(k.x) + ", " +
                            std::to_string(k.y) + ") " + std::to_string(k.width) + " x " + std::to_string(k.height);
                    break;
                }
            } else if (kept.kind == kind && kept.count == static_cast<std::uint32_t>(count) && IsRectKind(kind)) {
                const auto* now = static_cast<const HUDFillRect*>(records);
                for (int i = 0; i < count; ++i) {
                    const HUDFillRect& k = trace.rects[kept.first + std::size_t(i)];
                    if (std::memcmp(&k, &now[i], sizeof k) == 0) continue;
                    what += "; rectangle " + std::to_string(i) + " at (" + std::to_string(now[i].x) + ", " +
                            std::to_string(now[i].y) + "), kept at (" + std::to_string(k.x) + ", " +
                            std::to_string(k.y) + ")";
                    break;
                }
            }
        } else {
            what += "; the last frame had only " + std::to_string(trace.calls.size());
        }
    }
    parting_ = what;
}

void CHUDRenderer::ForgetKeptFrames() {
    AbandonRenewal();
    Diverge();
    PutBackAll();
    StopLiveCapture();
    oldCapture_.Clear();
    for (int i = 0; i < kTraces; ++i) {
        traces_[i].Clear();
        traces_[i].lastUse = 0;
    }
    made_ = Made{};
    building_ = -1;
    missedRun_ = 0;
    keepNext_ = false;
    cursorMoved_ = false;
}

void CHUDRenderer::BeforeOutsideDraw() {
    if (emitting_) return;
    ++outsideDraws_;
    AbandonRenewal();
    StopLiveCapture();
    Diverge();
}

struct CHUDRenderer::UnitRecord {
    std::vector<TraceCall> calls;
    std::vector<HUDTexQuad> quads;
    std::vector<HUDFillRect> rects;
    std::vector<HUDTexTriangle> triangles;
    bool valid = false;
    // Each call one depth step nearer than the one before, from the unit's first depth on (no depth
    // locked): it can be made again from another first depth, stepping as its walk would.
    bool stepped = false;
    // The depth its walk began at and left: the depths of its calls. (A range of the unit made again
    // from another first depth tells that depth, not the record's.)
    float depthFrom = 0.0f, depthTo = 0.0f;
    void Clear() {
        calls.clear();
        quads.clear();
        rects.clear();
        triangles.clear();
        valid = false;
        stepped = false;
    }
};

std::unique_ptr<CHUDRenderer::UnitRecord, void (*)(CHUDRenderer::UnitRecord*)> CHUDRenderer::MakeUnitRecord() {
    return {new UnitRecord, [](UnitRecord* record) { delete record; }};
}

void CHUDRenderer::RecordUnit(std::uint8_t kind, const void* records, int count) {
    UnitRecord& r = *unitRecord_;
    // Most calls hold one record: appended without the range insert's work.
    const auto append = [count](auto& kept, const auto* added) {
        const auto first = static_cast<std::uint32_t>(kept.size());
        if (count == 1)
            kept.push_back(*added);
        else if (count > 1)
            kept.insert(kept.end(), added, added + count);
        return first;
    };
    std::uint32_t first = 0;
    if (IsRectKind(kind))
        first = append(r.rects, static_cast<const HUDFillRect*>(records));
    else if (kind == kTraceTriangles)
        first = append(r.triangles, static_cast<const HUDTexTriangle*>(records));
    else
        first = append(r.quads, static_cast<const HUDTexQuad*>(records));
    RecordUnitCall(kind, first, count);
}

void CHUDRenderer::RecordUnitMoved(std::size_t calls, std::vector<HUDTexQuad>*& quads,
                                   std::vector<HUDFillRect>*& rects) {
    UnitRecord& r = *unitRecord_;
    quads = &r.quads;
    rects = &r.rects;
    r.calls.reserve(r.calls.size() + calls);
}

void CHUDRenderer::RecordUnitCall(std::uint8_t kind, std::uint32_t first, int count) {
    // The call is made in its place in the list, field by field.
    TraceCall& call = unitRecord_->calls.emplace_back();
    call.kind = kind;
    call.texture = HasTexture(kind) ? texture_ : HUDTexture(0);
    call.depth = depth_;
    call.first = first;
    call.count = static_cast<std::uint32_t>(count);
    call.source = nullptr;
    call.version = 0;
    call.sourceCall = 0;
    call.unit = 0;
    call.effect = effect_;
    call.clear = false;
}

bool CHUDRenderer::CanReplayUnit(const UnitRange& range, const UnitRecord& record) const {
    if (!record.valid || !range.replayable || depthLocked_ || recording_ || replaying_ || unitRecord_ || expected_ >= 0)
        return false;
    return record.stepped || std::memcmp(&record.depthFrom, &depth_, sizeof depth_) == 0;
}

void CHUDRenderer::ReplayUnit(const UnitRange& range, const UnitRecord& record) {
    // Each call made again with the texture and depth it had: what the unit's walk would submit. From
    // another first depth (a dialog before it took more or fewer steps), each call steps as it came.
    const bool sameDepth = std::memcmp(&record.depthFrom, &depth_, sizeof depth_) == 0;
    depthLocked_ = sameDepth ? 1 : 0;
    replayingUnit_ = true;
    // Where the segment parted from the kept one before this unit, the kept batching made primitives of
    // the unit's records as they were then: a call that submits the same records again is drawn from them.
    const Trace* kept = MadeTrace();
    if (kept && !(range.trace == made_.trace && range.from >= made_.from && range.to <= made_.to &&
                  range.to <= kept->calls.size() && range.to - range.from == record.calls.size() &&
                  kept->calls[range.from].unit == range.tag && kept->calls[range.to - 1].unit == range.tag))
        kept = nullptr;
    std::uint32_t at = range.from;
    for (const TraceCall& call : record.calls) {
        if (sameDepth) depth_ = call.depth;
        texture_ = call.texture;
        const int count = static_cast<int>(call.count);
        madeBase_ = kept ? MadeRecords(*kept, kept->calls[at], call, record) : nullptr;
        ++at;
        switch (call.kind) {
            case kTraceRects:
                FillRects(&record.rects[call.first], count);
                break;
            case kTraceFrameRects:
                FillFrameRects(&record.rects[call.first], count);
                break;
            case kTraceQuads:
                DrawQuads(&record.quads[call.first], count);
                break;
            case kTraceText:
                DrawTextQuads(&record.quads[call.first], count);
                break;
            case kTraceSprites:
                DrawSpriteQuads(&record.quads[call.first], count);
                break;
            case kTraceEffect:
                DrawEffectQuad(call.effect, call.texture, record.quads[call.first]);
                break;
            case kTraceHeld:
                FlushHeld();
                break;
            default:
                DrawTriangles(&record.triangles[call.first], count);
                break;
        }
    }
    madeBase_ = nullptr;
    replayingUnit_ = false;
    depthLocked_ = 0;
    if (sameDepth) depth_ = record.depthTo;
    texture_ = range.textureTo;
}

const std::uint32_t* CHUDRenderer::MadeRecords(const Trace& trace, const TraceCall& kept, const TraceCall& call,
                                               const UnitRecord& record) const {
    // The same kind and records as the kept call (the depth aside: each primitive takes its record's).
    if (kept.kind != call.kind || kept.count != call.count || call.count == 0 || kept.kind == kTraceEffect ||
        kept.kind == kTraceHeld)
        return nullptr;
    const std::size_t end = std::size_t(kept.first) + kept.count;
    const std::size_t bytes = RecordSize(kept.kind) * kept.count;
    if (IsRectKind(kept.kind)) {
        if (end > trace.rects.size() || end > trace.rectPrims.size() ||
            std::memcmp(&trace.rects[kept.first], &record.rects[call.first], bytes) != 0)
            return nullptr;
        return &trace.rectPrims[kept.first];
    }
    if (kept.kind == kTraceTriangles) {
        if (end > trace.triangles.size() || end > trace.trianglePrims.size() ||
            std::memcmp(&trace.triangles[kept.first], &record.triangles[call.first], bytes) != 0)
            return nullptr;
        return &trace.trianglePrims[kept.first];
    }
    if (end > trace.quads.size() || end > trace.quadPrims.size() ||
        std::memcmp(&trace.quads[kept.first], &record.quads[call.first], bytes) != 0)
        return nullptr;
    return &trace.quadPrims[kept.first];
}

bool CHUDRenderer::IsUnitRecorded(const UnitRecord& record) {
    return record.valid;
}

bool CHUDRenderer::SameUnitRecord(const UnitRecord& last, const UnitRecord& now, std::string& what) {
    what.clear();
    if (!last.valid || !now.valid) return true; // nothing to compare
    // Depths as they were, or stepping alike from another first depth.
    const bool depths = !(last.stepped && now.stepped);
    const std::size_t n = std::min(last.calls.size(), now.calls.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TraceCall& a = last.calls[i];
        const TraceCall& b = now.calls[i];
        bool same = a.kind == b.kind && a.count == b.count && a.texture == b.texture && a.effect == b.effect &&
                    (!depths || std::memcmp(&a.depth, &b.depth, sizeof a.depth) == 0);
        if (same && a.count) {
            const std::size_t bytes = RecordSize(a.kind) * a.count;
            if (IsRectKind(a.kind))
                same = std::memcmp(&last.rects[a.first], &now.rects[b.first], bytes) == 0;
            else if (a.kind == kTraceTriangles)
                same = std::memcmp(&last.triangles[a.first], &now.triangles[b.first], bytes) == 0;
            else
                same = std::memcmp(&last.quads[a.first], &now.quads[b.first], bytes) == 0;
        }
        if (!same) {
            what = "submission " + std::to_string(i) + " differs";
            return false;
        }
    }
    if (last.calls.size() != now.calls.size()) {
        what = std::to_string(now.calls.size()) + " submissions where the last walk made " +
               std::to_string(last.calls.size());
        return false;
    }
    return true;
}

CHUDRenderer::UnitStart CHUDRenderer::BeginUnit(UnitRecord* record, const UnitRange* last) {
    UnitStart start;
    unitPartedLast_ = last && last->partedTrace >= 0;
    if (last && last->partedTrace >= 0) {
        start.lastTrace = last->partedTrace;
        start.lastTo = last->partedTo;
    } else if (last && last->valid && last->trace >= 0) {
        start.lastTrace = last->trace;
        start.lastTo = last->to;
    }
    unitTag_ = ++unitTags_;
    unitRecord_ = record;
    if (record) record->Clear();
    start.started = segmentStarted_;
    if (following_ >= 0) {
        start.trace = following_;
        start.at = matched_;
    } else if (building_ >= 0) {
        start.trace = building_;
        start.at = traces_[building_].calls.size();
    }
    start.depth = depthLocked_ ? -1.0f : depth_;
    start.triangles = triangleCount_;
    start.flushes = flushes_;
    start.partings = partings_;
    start.restyles = restyles_;
    start.outside = outsideDraws_;
    return start;
}

CHUDRenderer::UnitRange CHUDRenderer::EndUnit(const UnitStart& start) {
    const bool parted = unitTag_ != 0 && unitTag_ == partedUnit_;
    UnitRange range = EndUnitRange(start);
    if (parted) {
        partedUnit_ = 0;
        Rejoin(start, range);
    }
    if (renewing_ && !renewal_->rejoined) AbandonRenewal(); // the unit ended without rejoining
    return range;
}

CHUDRenderer::UnitRange CHUDRenderer::EndUnitRange(const UnitStart& start) {
    UnitRange range;
    const std::uint64_t tag = unitTag_;
    unitTag_ = 0;
    UnitRecord* record = unitRecord_;
    unitRecord_ = nullptr;
    // Kept whole in one segment, drawn by the renderer alone, at unlocked depths.
    if (flushes_ != start.flushes || outsideDraws_ != start.outside || depthLocked_ || start.depth < 0.0f ||
        recording_ || replaying_)
        return range;
    if (record) {
        record->valid = true;
        float depth = start.depth;
        bool stepped = true;
        for (const TraceCall& call : record->calls) {
            if (std::memcmp(&call.depth, &depth, sizeof depth) != 0) {
                stepped = false;
                break;
            }
            depth -= kDepthStep;
        }
        record->stepped = stepped && std::memcmp(&depth, &depth_, sizeof depth) == 0;
        record->depthFrom = start.depth;
        record->depthTo = depth_;
    }
    range.tag = tag;
    range.depthFrom = start.depth;
    range.depthTo = depth_;
    range.textureTo = texture_;
    range.triangles = triangleCount_ - start.triangles;
    range.replayable = true;
    if (!segmentStarted_) {
        // Nothing submitted in the segment yet.
        range.valid = true;
        return range;
    }
    int trace = -1;
    std::size_t at = 0;
    if (following_ >= 0) {
        trace = following_;
        at = matched_;
    } else if (building_ >= 0) {
        trace = building_;
        at = traces_[building_].calls.size();
    } else {
        return range; // not kept
    }
    const std::size_t from = start.started ? start.at : 0;
    if (start.started && start.trace != trace) return range;
    if (at < from) return range;
    range.trace = at > from ? trace : -1;
    range.from = static_cast<std::uint32_t>(from);
    range.to = static_cast<std::uint32_t>(at);
    range.valid = true;
    // Worked out once here, so that skipping it need not look at each of its submissions (SkipUnit).
    const std::vector<TraceCall>& calls = traces_[trace].calls;
    range.descends = true;
    for (std::size_t i = from + 1; i < at && range.descends; ++i) range.descends = calls[i].depth < calls[i - 1].depth;
    return range;
}

bool CHUDRenderer::CanSkipUnit(const UnitRange& range) const {
    if (!range.valid || depthLocked_ || recording_ || replaying_ || expected_ >= 0) return false;
    // After rejoining a kept segment at other depths (see Rejoin), a unit it keeps steps on from here.
    const bool shifted = rejoined_ && !rejoinedDepths_.empty() && range.trace >= 0 && range.trace == following_ &&
                         matched_ == range.from && range.from >= rejoinedAt_;
    if (!shifted && std::memcmp(&range.depthFrom, &depth_, sizeof depth_) != 0) return false;
    if (shifted && range.to > range.from) {
        // Stepping on from its last call, as it left the depth when kept.
        const std::vector<TraceCall>& calls = traces_[range.trace].calls;
        if (range.to > calls.size()) return false;
        float after = calls[range.to - 1].depth;
        after -= kDepthStep;
        if (std::memcmp(&after, &range.depthTo, sizeof after) != 0) return false;
    }
    if (range.trace < 0) return true; // it submitted nothing
    if (range.trace >= kTraces) return false;
    const Trace& trace = traces_[range.trace];
    if (!trace.valid || range.to > trace.calls.size() || range.from >= range.to) return false;
    // Still the unit's own submissions: a later walk that submitted there tagged them anew, and the
    // ones kept after a parting are cut off.
    if (trace.calls[range.from].unit != range.tag || trace.calls[range.to - 1].unit != range.tag) return false;
    if (segmentStarted_) return following_ == range.trace && matched_ == range.from;
    return range.from == 0;
}

bool CHUDRenderer::SkipUnit(const UnitRange& range) {
    if (!CanSkipUnit(range)) return false;
    if (range.trace >= 0) {
        if (!segmentStarted_) {
            OpenSegment();
            following_ = range.trace;
        }
        const bool shifted = rejoined_ && !rejoinedDepths_.empty() && range.from >= rejoinedAt_;
        matched_ = range.to;
        if (shifted) {
            // Its submissions one step after another from here, as Rejoin found them kept.
            lastDepth_ = rejoinedDepths_[range.to - 1 - rejoinedAt_];
            depth_ = lastDepth_;
            depth_ -= kDepthStep;
            texture_ = range.textureTo;
            triangleCount_ += range.triangles;
            return true;
        }
        // Its submissions count among the segment's depths as if made again.
        const Trace& trace = traces_[range.trace];
        if (range.descends) {
            descending_ = descending_ && trace.calls[range.from].depth < lastDepth_;
            lastDepth_ = trace.calls[range.to - 1].depth;
        } else {
            for (std::uint32_t i = range.from; i < range.to; ++i) {
                descending_ = descending_ && trace.calls[i].depth < lastDepth_;
                lastDepth_ = trace.calls[i].depth;
            }
        }
    }
    depth_ = range.depthTo;
    texture_ = range.textureTo;
    triangleCount_ += range.triangles;
    return true;
}

void CHUDRenderer::AddTriangles(const HUDTexTriangle* triangles, int count) {
    // One buffer of triangles: where it cannot take them it is drawn, with the buffers before it.
    if (triangles_.count &&
        (triangles_.texture != texture_ || triangles_.Free() < count ||
         LaterHoldsUnder(&triangles_, triangles_.begun, triangles, count)))
        FlushLayerOne(triangles_.begun);
    Begin(triangles_);
    triangles_.texture = texture_;
    for (int i = 0; i < count; ++i) {
        triangles_.records[triangles_.count] = triangles[i];
        triangles_.depths[triangles_.count] = depth_;
        triangles_.origins[triangles_.count] = originBase_ + static_cast<std::uint32_t>(i);
        triangles_.originCalls[triangles_.count] = originCall_;
        triangles_.madeAt[triangles_.count] = madeBase_ ? madeBase_[i] : kHUDPrimNotMade;
        ++triangles_.count;
        Cover(triangles_, triangles_.records[triangles_.count - 1]);
    }
    if (madeBase_) triangles_.made += count;
}

const HUDPrimCapture* CHUDRenderer::MadeCapture() const {
    if (made_.spare) return CHUDManager_Instance().ReplayTarget(oldCapture_) ? &oldCapture_ : nullptr;
    const Trace* trace = MadeTrace();
    return trace ? &trace->prims : nullptr;
}

const CHUDRenderer::Trace* CHUDRenderer::MadeTrace() const {
    if (made_.spare || made_.trace < 0 || made_.trace >= kTraces || capturing_) return nullptr;
    const Trace& trace = traces_[made_.trace];
    if (trace.primsEpoch != made_.epoch || !CHUDManager_Instance().ReplayTarget(trace.prims)) return nullptr;
    return &trace;
}

template <typename Held, typename Prim>
CHUDPrimBatcher::Made<Prim> CHUDRenderer::MadeOf(const Held& buffer, const std::vector<Prim>& prims) const {
    CHUDPrimBatcher::Made<Prim> made;
    if (buffer.made <= 0) return made;
    // Every place noted lies in the capture (a place past its end is not used: the record is made anew).
    const std::uint32_t size = static_cast<std::uint32_t>(prims.size());
    for (int i = 0; i < buffer.count; ++i)
        if (buffer.madeAt[i] != kHUDPrimNotMade && buffer.madeAt[i] >= size) return made;
    made.prims = prims.data();
    made.at = buffer.madeAt.get();
    return made;
}

void CHUDRenderer::FlushBuffer(RectBuffer& buffer) {
    if (buffer.count > 0) {
        if (buffer.lazy) PutBack(buffer, !capturing_ && MadeCapture() == &lazyTrace_->prims);
        buffer.flushed = ++bufferFlushes_;
        if (capturing_) NoteCells(buffer);
        ClearCells<kCellSize>(buffer);
        CHUDManager& manager = CHUDManager_Instance();
        manager.SetDrawTexture(buffer.texture);
        const std::size_t before = capturing_ ? capturing_->prims.quads.size() : 0;
        const HUDPrimCapture* source = buffer.made ? MadeCapture() : nullptr;
        const auto made = source ? MadeOf(buffer, source->quads) : CHUDPrimBatcher::Made<engine::PrimQuad>();
        const std::size_t renewSubmissions = renewing_ ? renewal_->capture.submissions.size() : 0;
        const std::size_t renewPrims = renewing_ ? renewal_->capture.quads.size() : 0;
        emitting_ = true;
        manager.DrawFilledRects(buffer.records.get(), buffer.depths.get(), buffer.count, made);
        emitting_ = false;
        if (renewing_) NoteRenewed(buffer, renewSubmissions, renewPrims, renewal_->capture.quads.size());
        if (capturing_) MapFlushed(buffer, before, capturing_->prims.quads.size());
    }
    buffer.count = 0;
    buffer.made = 0;
    buffer.texture = 0;
}

void CHUDRenderer::FlushBuffer(QuadBuffer& buffer) {
    if (buffer.count > 0) {
        if (buffer.lazy) PutBack(buffer, !capturing_ && MadeCapture() == &lazyTrace_->prims);
        buffer.flushed = ++bufferFlushes_;
        if (capturing_) NoteCells(buffer);
        ClearCells<kCellSize>(buffer);
        CHUDManager& manager = CHUDManager_Instance();
        manager.SetDrawTexture(buffer.texture);
        const std::size_t before = capturing_ ? capturing_->prims.quads.size() : 0;
        const HUDPrimCapture* source = buffer.made ? MadeCapture() : nullptr;
        const auto made = source ? MadeOf(buffer, source->quads) : CHUDPrimBatcher::Made<engine::PrimQuad>();
        const std::size_t renewSubmissions = renewing_ ? renewal_->capture.submissions.size() : 0;
        const std::size_t renewPrims = renewing_ ? renewal_->capture.quads.size() : 0;
        emitting_ = true;
        manager.DrawTexturedQuads(buffer.records.get(), buffer.depths.get(), buffer.count, made);
        emitting_ = false;
        if (renewing_) NoteRenewed(buffer, renewSubmissions, renewPrims, renewal_->capture.quads.size());
        if (capturing_) MapFlushed(buffer, before, capturing_->prims.quads.size());
    }
    buffer.count = 0;
    buffer.made = 0;
    buffer.texture = 0;
}

void CHUDRenderer::FlushBuffer(TriangleBuffer& buffer) {
    if (buffer.count > 0) {
        if (buffer.lazy) PutBack(buffer, !capturing_ && MadeCapture() == &lazyTrace_->prims);
        buffer.flushed = ++bufferFlushes_;
        if (capturing_) NoteCells(buffer);
        ClearCells<kCellSize>(buffer);
        CHUDManager& manager = CHUDManager_Instance();
        manager.SetDrawTexture(buffer.texture);
        const std::size_t before = capturing_ ? capturing_->prims.triangles.size() : 0;
        const HUDPrimCapture* source = buffer.made ? MadeCapture() : nullptr;
        const auto made = source ? MadeOf(buffer, source->triangles) : CHUDPrimBatcher::Made<engine::PrimTriangle>();
        const std::size_t renewSubmissions = renewing_ ? renewal_->capture.submissions.size() : 0;
        const std::size_t renewPrims = renewing_ ? renewal_->capture.triangles.size() : 0;
        emitting_ = true;
        manager.DrawTexturedTriangles(buffer.records.get(), buffer.depths.get(), buffer.count, made);
        emitting_ = false;
        if (renewing_) NoteRenewed(buffer, renewSubmissions, renewPrims, renewal_->capture.triangles.size());
        if (capturing_) MapFlushed(buffer, before, capturing_->prims.triangles.size());
    }
    buffer.count = 0;
    buffer.made = 0;
    buffer.texture = 0;
}

void CHUDRenderer::FlushLayer(int layer) {
    switch (layer) {
        case 1:
            FlushLayerOne(layerOneClock_);
            break;
        case 2:
            FlushBuffer(frameRects_);
            break;
        case 3:
            for (QuadBuffer& b : text_) FlushBuffer(b);
            break;
        case 4:
            for (QuadBuffer& b : sprites_) FlushBuffer(b);
            break;
        default:
            break;
    }
}

void CHUDRenderer::FlushLayerOne(std::uint64_t through) {
    for (;;) {
        // The held buffer that began first, each time (at most 18 of them).
        const void* first = nullptr;
        std::uint64_t begun = through;
        int which = -1;
        const auto consider = [&](const auto& buffer, int index) {
            if (buffer.count && buffer.begun <= begun) {
                begun = buffer.begun;
                first = &buffer;
                which = index;
            }
        };
        consider(rects_, -1);
        for (int i = 0; i < kQuadBuffers; ++i) consider(quads_[i], i);
        consider(triangles_, kQuadBuffers);
        if (!first) return;
        if (which < 0)
            FlushBuffer(rects_);
        else if (which < kQuadBuffers)
            FlushBuffer(quads_[which]);
        else
            FlushBuffer(triangles_);
    }
}

void CHUDRenderer::FlushBelow(int layer) {
    for (int l = 1; l < layer; ++l) FlushLayer(l);
}

void CHUDRenderer::Flush() {
    if (renewing_ && !(following_ >= 0 && rejoined_ && matched_ == traces_[following_].calls.size())) AbandonRenewal();
    if (following_ >= 0) {
        Trace& trace = traces_[following_];
        if (matched_ == trace.calls.size() && rejoined_) {
            FlushRejoined(trace);
            return;
        }
        if (matched_ == trace.calls.size()) {
            // The segment repeated the kept one: its primitives again, captured the first time.
            CHUDManager& manager = CHUDManager_Instance();
            // The capture is of this very segment only while it was made of all its calls and no more.
            const bool whole = trace.mapped && trace.capturedCalls == trace.calls.size() &&
                               trace.submissionsBefore.size() == trace.calls.size() + 1;
            const bool remade = whole && (restyled_.empty() || RemakeRestyled(trace, trace.calls.size()));
            if (!remade || !manager.ReplayDraws(trace.prims)) CaptureKept(trace);
            // Verify mode: a frame expected to repeat the kept one must not have changed it in place either.
            if (expected_ == following_ && restyled_.empty()) expectedRepeated_ = true;
            restyled_.clear();
            trace.lastUse = ++useClock_;
            lastRepeated_ = following_;
            ++flushes_;
            following_ = -1;
            EndSegment();
            texture_ = 0;
            missedRun_ = 0;
            keepNext_ = false;
            return;
        }
        if (expected_ >= 0 && parting_.empty())
            parting_ = "the frame ended after " + std::to_string(matched_) + " of the " +
                       std::to_string(trace.calls.size()) + " submissions of the last one";
        Diverge();
    }
    lastRepeated_ = -1;
    rejoinedLast_ = false;
    ++flushes_;
    if (liveCapture_) {
        EndCapture(*capturing_);
        liveCapture_ = false;
        oldCapture_.Clear();
    } else {
        for (int l = 1; l <= 4; ++l) FlushLayer(l);
    }
    texture_ = 0;
    if (building_ >= 0) {
        Trace& trace = traces_[building_];
        trace.valid = !trace.calls.empty();
        trace.lastUse = ++useClock_;
        building_ = -1;
    }
    if (segmentStarted_) ++missedRun_;
    EndSegment();
}

int CHUDRenderer::GetPendingCount(int layer) {
    Diverge();
    int n = 0;
    switch (layer) {
        case 1:
            n = rects_.count + triangles_.count;
            for (const QuadBuffer& b : quads_) n += b.count;
            break;
        case 2:
            n = frameRects_.count;
            break;
        case 3:
            for (const QuadBuffer& b : text_) n += b.count;
            break;
        case 4:
            for (const QuadBuffer& b : sprites_) n += b.count;
            break;
        default:
            break;
    }
    return n;
}

bool CHUDRenderer::IntersectRect(const HUD_RECT& a, const HUD_RECT& b, HUD_RECT& out) {
    const auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::min(std::max(v, lo), hi); };
    const std::int64_t bx0 = b.pos.x, bx1 = std::int64_t(b.pos.x) + b.size.width;
    const std::int64_t by0 = b.pos.y, by1 = std::int64_t(b.pos.y) + b.size.height;
    const std::int64_t left = clamp(a.pos.x, bx0, bx1);
    const std::int64_t right = clamp(std::int64_t(a.pos.x) + a.size.width, bx0, bx1);
    const std::int64_t top = clamp(a.pos.y, by0, by1);
    const std::int64_t bottom = clamp(std::int64_t(a.pos.y) + a.size.height, by0, by1);
    out.Init(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right - left),
             static_cast<std::int32_t>(bottom - top));
    return out.size.width >= 1 && out.size.height >= 1;
}

bool CHUDRenderer::ClipRect(HUD_RECT& rect, const HUD_RECT& clip) {
    const HUD_RECT a = rect;
    return IntersectRect(a, clip, rect);
}

bool CHUDRenderer::ClipQuad(const HUD_RECT& rect, const HUD_RECT& clip, HUDTexQuad& quad) {
    HUD_RECT clipped;
    const bool visible = IntersectRect(rect, clip, clipped);
    // A quad without area has no texel scale: it keeps its coordinates and draws nothing.
    if (rect.size.width > 0 && rect.size.height > 0) {
        const float su = quad.du / static_cast<float>(rect.size.width);
        const float sv = quad.dv / static_cast<float>(rect.size.height);
        quad.u += su * static_cast<float>(clipped.pos.x - rect.pos.x);
        quad.v += sv * static_cast<float>(clipped.pos.y - rect.pos.y);
        quad.du = su * static_cast<float>(clipped.size.width);
        quad.dv = sv * static_cast<float>(clipped.size.height);
    }
    quad.x = clipped.pos.x;
    quad.y = clipped.pos.y;
    quad.width = clipped.size.width;
    quad.height = clipped.size.height;
    return visible;
}

bool CHUDRenderer::LiesInside(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                              const HUD_RECT& clip) {
    const std::int64_t x0 = clip.pos.x, x1 = x0 + clip.size.width;
    const std::int64_t y0 = clip.pos.y, y1 = y0 + clip.size.height;
    return left >= x0 && right <= x1 && top >= y0 && bottom <= y1 && left <= right && top <= bottom;
}

void CHUDRenderer::UnclippedQuad(HUDTexQuad& quad) {
    // ClipQuad's arithmetic with a clipped rectangle equal to the quad's, so the floats are the same bits.
    if (quad.width > 0 && quad.height > 0) {
        const float su = quad.du / static_cast<float>(quad.width);
        const float sv = quad.dv / static_cast<float>(quad.height);
        quad.u += su * 0.0f;
        quad.v += sv * 0.0f;
        quad.du = su * static_cast<float>(quad.width);
        quad.dv = sv * static_cast<float>(quad.height);
    }
}

bool CHUDRenderer::ClipQuadTo(const HUD_RECT& rect, const HUD_RECT& clip, const HUDTexQuad& source, HUDTexQuad& out) {
    out = source;
    return ClipQuad(rect, clip, out);
}

void RestoreTooltipDepth(float savedDepth) {
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.UnlockDepth();
    renderer.SetDepth(savedDepth);
}
