// The HUD's one 2-D renderer: every background, image, glyph, caret, selection, sprite and the drag
// icon is collected here in fixed buffers, one texture per buffer, and whole buffers are handed to the
// HUD manager's batched drawing. Buffers form four layers flushed lowest first (backgrounds and images,
// frame rectangles, text, sprites), and a buffer of a higher layer is drawn only after every lower layer
// has been flushed. Each submission lies one depth step nearer than the one before, so later drawing
// covers earlier drawing wherever both overlap, whatever order the buffers are drawn in. Layer 1 may hold
// several buffers of one texture; its buffers are drawn in the order they began.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDPrimBatcher.h"
#include "hudlib/IHUDTextureDevice.h"

// A filled rectangle.
struct HUDFillRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::uint32_t colour = 0; // 0xAARRGGBB
};

// A textured quad: the screen rectangle, the texture coordinates of its top-left corner and their extent.
struct HUDTexQuad {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    float u = 0, v = 0, du = 0, dv = 0;
    std::uint32_t colour = 0xFFFFFFFF;
};

class HUDDrawRecording;
namespace hud_renderer_area {
struct Box;
}

// A textured triangle: three vertices in screen pixels with texture coordinates and colour.
using HUDTexTriangle = HUDPrimTexTriangle;

class CHUDRenderer {
public:
    static constexpr int kRectCapacity = 1024;
    static constexpr int kQuadBuffers = 16;
    static constexpr int kQuadCapacity = 1024;
    static constexpr int kTextBuffers = 10;
    static constexpr int kTextCapacity = 8192;
    static constexpr int kSpriteBuffers = 20;
    static constexpr int kSpriteCapacity = 128;
    static constexpr int kTriangleCapacity = 128;
    static constexpr float kDepthStep = 0.00001f;

    CHUDRenderer();
    ~CHUDRenderer();
    CHUDRenderer(const CHUDRenderer&) = delete;
    CHUDRenderer& operator=(const CHUDRenderer&) = delete;

    // The texture of the quads and triangles submitted next (0: none).
    void SetTexture(HUDTexture texture) { texture_ = texture; }
    HUDTexture GetTexture() const { return texture_; }

    // Submissions. Each answers false and adds nothing when the call holds more records than one buffer
    // of its kind (or no records at all).
    bool FillRects(const HUDFillRect* rects, int count);            // layer 1
    bool FillFrameRects(const HUDFillRect* rects, int count);       // layer 2
    bool DrawQuads(const HUDTexQuad* quads, int count);             // layer 1, current texture
    bool DrawTextQuads(const HUDTexQuad* quads, int count);         // layer 3, current texture
    bool DrawSpriteQuads(const HUDTexQuad* quads, int count);       // layer 4, current texture
    bool DrawTriangles(const HUDTexTriangle* triangles, int count); // layer 1, current texture
    // A quad of `texture` drawn at once through the engine's effect shader `effect` (held records are not
    // drawn first: see FlushHeld), at the current depth and stepping, or at `depth` without a step. It is
    // kept and followed like any other submission, so a frame that holds one can still stand for the next.
    // The current texture stays.
    bool DrawEffectQuad(std::int32_t effect, HUDTexture texture, const HUDTexQuad& quad);
    bool DrawEffectQuadAt(std::int32_t effect, HUDTexture texture, const HUDTexQuad& quad, float depth);
    // Draws what the buffers hold (layers 1 to 4 in this order) without ending the segment, and clears
    // the current texture: what is drawn at once next lies over everything submitted before.
    void FlushHeld();

    // Draws layers 1, 2, 3 and 4 in this order and clears the current texture.
    void Flush();

    void SetDepth(float depth) { depth_ = depth; }
    float GetDepth() const { return depth_; }
    void LockDepth() { depthLocked_ = 1; }
    void UnlockDepth() { depthLocked_ = 0; }
    bool IsDepthLocked() const { return depthLocked_ != 0; }
    // One step nearer, unless the depth is locked.
    void StepDepth();
    void ResetCount() { triangleCount_ = 0; }
    // Triangles submitted since the last ResetCount (two per rectangle or quad).
    int GetTriangleCount() const { return triangleCount_; }

    // Clipping. `a` clamped into `b`; true when the result is at least 1 wide and 1 high.
    static bool IntersectRect(const HUD_RECT& a, const HUD_RECT& b, HUD_RECT& out);
    static bool ClipRect(HUD_RECT& rect, const HUD_RECT& clip);
    // Clips the quad whose screen rectangle is `rect`: the quad takes the clamped rectangle and texture
    // coordinates cut in proportion. A quad of no width or height keeps its coordinates and is empty.
    static bool ClipQuad(const HUD_RECT& rect, const HUD_RECT& clip, HUDTexQuad& quad);
    static bool ClipQuadTo(const HUD_RECT& rect, const HUD_RECT& clip, const HUDTexQuad& source, HUDTexQuad& out);
    // Clip once: whether the area from (left, top) to (right, bottom) lies inside `clip` (edges on the clip's
    // edges included), and what ClipQuad makes of a quad inside its clip, the same values without the clip.
    static bool LiesInside(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                           const HUD_RECT& clip);
    static void UnclippedQuad(HUDTexQuad& quad);

    // Records the buffers of a layer (1 to 4) hold, not yet drawn.
    int GetPendingCount(int layer);

    // To be called before anything draws through the HUD manager other than this renderer while
    // submissions may be pending: what the renderer owes the manager by then is handed over first.
    void BeforeOutsideDraw();
    // Forgets the kept segments of earlier frames (see below): the next frame is batched afresh.
    void ForgetKeptFrames();
    // Where the frame under way draws the cursor (the desktop tells it before walking the dialogs): whether it
    // moved since the last frame decides when a frame that parts from the kept one is kept anew (see Diverge).
    void SetCursor(const HUD_POSITION& cursor) {
        cursorMoved_ = !(cursor == cursor_);
        cursor_ = cursor;
    }

    // Kept geometry. While a recording is set, every accepted submission is also copied into it (with the
    // texture current at the time); Replay makes the same submissions again, one by one, in order.
    void BeginRecording(HUDDrawRecording* recording) { recording_ = recording; }
    void EndRecording() { recording_ = nullptr; }
    bool IsRecording() const { return recording_ != nullptr; }
    void Replay(const HUDDrawRecording& recording);
    // The recording's submissions made afresh, each quad and rectangle moved by the offset: what drawing its
    // content again that much further would submit, when none of it was or is cut by a clip.
    void ReplayMoved(const HUDDrawRecording& recording, const HUD_POSITION& offset);
    // One recorded call (a HUDDrawRecording::Kind) made again through the submission calls.
    void SubmitRecorded(int kind, HUDTexture texture, const HUDTexQuad* quads, const HUDFillRect* rects, int count);

    // Frames the HUD does not walk. A segment flushed as a repeat of a kept one has its primitives
    // captured; the mark names that kept segment as it stands, and ReplaySegment hands its primitives to
    // the engine again as they are (same binds, submissions and vertices) and counts its triangles. It
    // answers false and draws nothing when the kept segment changed since, its capture is not whole, or
    // submissions are pending.
    struct SegmentMark {
        int trace = -1;
        std::uint64_t generation = 0;
    };
    std::uint64_t GetFlushCount() const { return flushes_; }
    // Segments that followed a kept one again after the unit in which they parted from it (see Rejoin), and
    // those of them that renewed the kept one with the unit's new drawing (see FinishRenewal).
    std::uint64_t GetRejoinCount() const { return rejoins_; }
    std::uint64_t GetRenewCount() const { return renewals_; }
    // Whether the last flush repeated a kept segment whose primitives were captured; its mark.
    bool LastFlushRepeated(SegmentMark& mark) const;
    bool ReplaySegment(const SegmentMark& mark, int triangles);
    // Verify mode: the next segment follows only the marked kept segment; EndExpectRepeat answers whether
    // it repeated it bit for bit, and otherwise says in `what` where it parted from it. Nothing is
    // expected of a segment whose submissions began before ExpectRepeat.
    void ExpectRepeat(const SegmentMark& mark);
    bool EndExpectRepeat(std::string& what);

    // Draw units (see CHUDChangeStamp): where a unit's submissions lie in a kept segment. Between
    // BeginUnit and EndUnit the unit is drawn; EndUnit says where its submissions were kept, with the depth,
    // texture and triangle count they left. SkipUnit takes a unit's kept submissions as made again, in a
    // segment that follows the kept one up to where they begin, without the unit being drawn: false,
    // with nothing done, where that cannot be (another segment, another depth, the kept ones changed).
    struct UnitRange {
        bool valid = false;      // kept in a segment: can be skipped
        bool replayable = false; // its depths and texture known: its record can be replayed
        int trace = -1; // -1: the unit submitted nothing
        std::uint64_t tag = 0;
        std::uint32_t from = 0, to = 0;
        float depthFrom = 0.0f, depthTo = 0.0f;
        HUDTexture textureTo = 0;
        int triangles = 0;
        bool descends = false; // its kept submissions' depths fall call by call
        // A walk that parted from the kept segment inside the unit: that segment, and where the unit's calls
        // end in it, for the next walk (see Rejoin).
        int partedTrace = -1;
        std::uint32_t partedTo = 0;
    };
    struct UnitStart {
        bool started = false;
        int trace = -1;
        std::size_t at = 0;
        float depth = 0.0f;
        int triangles = 0;
        std::uint64_t flushes = 0, partings = 0, restyles = 0, outside = 0;
        // Where the unit's last walk was kept (see BeginUnit): its trace and end; -1: not known.
        int lastTrace = -1;
        std::uint32_t lastTo = 0;
    };
    // What a unit's walk submitted, call by call with the texture and depth of each: made again by
    // ReplayUnit inside a frame that parted from the kept one before the unit.
    struct UnitRecord;
    static std::unique_ptr<UnitRecord, void (*)(UnitRecord*)> MakeUnitRecord();
    // `record` (may be null) takes what the unit submits until EndUnit. `last` (may be null): the range of the
    // unit's last walk, which lets a segment that parts from the kept one inside the unit follow it again
    // after the unit (see Rejoin).
    UnitStart BeginUnit(UnitRecord* record = nullptr, const UnitRange* last = nullptr);
    UnitRange EndUnit(const UnitStart& start);
    bool CanReplayUnit(const UnitRange& range, const UnitRecord& record) const;
    void ReplayUnit(const UnitRange& range, const UnitRecord& record);
    // Verify mode: whether two records hold the same submissions; otherwise where they differ.
    static bool SameUnitRecord(const UnitRecord& last, const UnitRecord& now, std::string& what);
    static bool IsUnitRecorded(const UnitRecord& record);
    bool CanSkipUnit(const UnitRange& range) const;
    bool SkipUnit(const UnitRange& range);

private:
    // Repeated frames. The submissions made between two flushes (a segment) are kept. A later segment
    // whose submissions are the same, bit for bit and with the same depths and textures, leaves the
    // buffers alone; at its flush the kept submissions are batched as they were (the first time it
    // repeats, capturing the primitives the HUD manager makes of them) or the captured primitives are
    // handed to the engine again. A submission of the same shape as the kept one (kind, texture, count and
    // the records' screen areas, which alone decide the batching) but other colours, texture coordinates
    // or depth takes its place in the kept segment: the batching is the same, and only its primitives are
    // made anew in the captured ones. So does one whose records lie elsewhere but each over exactly the
    // records it lay over before, of those the batching asks it about (a label's new digits, a dialog's
    // text set anew): every overlap the batching asks about answers as it did, so the submissions after
    // it keep their batches too. At the first submission that differs otherwise, the renderer takes
    // the state batching the matched ones would leave: from how they were batched when the kept segment
    // was captured (the captured submissions made by then handed over, the records still held put back),
    // or by batching them as they would have been; the segment goes on as usual from there. Where it parted
    // inside a unit, it follows the kept one again after the unit when the buffers then stand as the kept
    // batching left them there, as far as anything batched later can tell (Rejoin).
    enum TraceKind : std::uint8_t {
        kTraceRects,
        kTraceFrameRects,
        kTraceQuads,
        kTraceText,
        kTraceSprites,
        kTraceTriangles,
        kTraceEffect, // one quad, drawn at once through an effect shader
        kTraceHeld    // no records: the held buffers drawn (FlushHeld)
    };
    struct TraceCall {
        std::uint8_t kind;
        HUDTexture texture;
        float depth;
        std::uint32_t first;
        std::uint32_t count;
        // Where a replayed submission came from: that call of that version of a kept recording.
        const HUDDrawRecording* source;
        std::uint64_t version;
        std::uint32_t sourceCall;
        // The unit walk that submitted it last (see UnitRange).
        std::uint64_t unit;
        std::int32_t effect; // the effect shader of an effect quad; -1 for the others
        // Put over what it covers without that being drawn first (see Covers).
        bool clear = false;
    };
    struct Trace;
    static constexpr int kTraces = 4;

    // Whether the submission repeats the followed segment's next one; otherwise it is kept where the
    // segment is being kept, and the caller batches it.
    bool Follow(std::uint8_t kind, const void* records, int count) {
        if (segmentStarted_ && following_ < 0 && building_ < 0) {
            if (renewing_) RenewKeep(kind, records, count);
            return false;
        }
        return FollowOrKeep(kind, records, count);
    }
    bool FollowOrKeep(std::uint8_t kind, const void* records, int count);
    // The kept call matched_ taken as followed: stamped with what made it now, and the next one expected.
    void NoteFollowed(TraceCall& kept);
    bool FollowReplayed(const HUDDrawRecording& recording, std::uint32_t call) {
        return following_ >= 0 && FollowKept(recording, call);
    }
    bool FollowKept(const HUDDrawRecording& recording, std::uint32_t call);
    // A segment begun: nothing followed or kept yet, the last segment's stale mark taken over.
    void OpenSegment();
    void StartSegment(std::uint8_t kind, const void* records, int count);
    bool Matches(const Trace& trace, const TraceCall& call, std::uint8_t kind, const void* records, int count) const;
    bool SameShape(Trace& trace, const TraceCall& call, std::uint8_t kind, const void* records, int count,
                   bool* moved = nullptr);
    void WorkOutAreas(Trace& trace);
    template <typename Kept>
    bool SameFootprint(Trace& trace, const TraceCall& call, const Kept* kept, const Kept* now);
    bool SameAnswers(Trace& trace, std::size_t self, int layer, const HUDTexQuad* kept, const HUDTexQuad* now,
                     const hud_renderer_area::Box& reach);
    void Restyle(Trace& trace, TraceCall& call, const void* records, bool moved);
    bool RemakeRestyled(Trace& trace, std::size_t calls);
    void CaptureKept(Trace& trace);
    template <typename Held>
    void MapFlushed(const Held& buffer, std::size_t capturedBefore, std::size_t capturedAfter);
    // `places`: the records put back take their places among the kept ones (to be captured again).
    std::size_t RestoreKept(Trace& trace, std::size_t matched, bool places = true);
    template <typename Held>
    void NoteCells(Held& buffer);
    void Diverge();
    void Keep(std::uint8_t kind, const void* records, int count);
    // Whether a submission of layer 1 may lie over the records other buffers hold without those being
    // drawn first: every record opaque (colour and every texel it can read) and nearer than everything
    // submitted before it in the segment, so it hides what it covers whichever is drawn first.
    bool Covers(std::uint8_t kind, const void* records, int count) const;
    bool Nearer() const { return descending_ && depth_ < lastDepth_; }
    // The submission under way: Covers, worked out once (BatchKept sets it from the kept call).
    // The call being made now, as the trace keeps it.
    TraceCall CallNow(std::uint8_t kind, const void* records, int count);
    bool CoversNow(std::uint8_t kind, const void* records, int count) {
        if (cover_ < 0) cover_ = Covers(kind, records, count) ? 1 : 0;
        return cover_ != 0;
    }
    void BatchKept(const Trace& trace, std::size_t from, std::size_t to);
    void AddTriangles(const HUDTexTriangle* triangles, int count);
    void EffectQuad(std::int32_t effect, HUDTexture texture, const HUDTexQuad& quad);
    void EmitEffect(const HUDTexQuad& quad, std::uint32_t origin);
    void FlushAll();

    static constexpr int kCellSize = 16;
    static constexpr int kCellRows = 128;
    static constexpr int kCellWords = 2; // 128 columns

    // A buffer's arrays come from calloc: zeros that the system hands out a page at a time as records are
    // written, so the part of a buffer a frame never fills costs nothing (a text buffer holds 8,192 quads).
    struct FreeStorage {
        void operator()(void* storage) const noexcept;
    };
    template <typename T>
    using Zeroed = std::unique_ptr<T[], FreeStorage>;
    template <typename T>
    static Zeroed<T> MakeZeroed(int size);

    template <typename Record>
    struct Buffer {
        Zeroed<Record> records;
        Zeroed<float> depths;
        // Where each record came from in the kept segment being batched (see CaptureKept): its place
        // among the kept records of its kind, and its call.
        Zeroed<std::uint32_t> origins;
        Zeroed<std::uint32_t> originCalls;
        int capacity = 0;
        int count = 0;
        HUDTexture texture = 0;
        // The area the held records cover together (right and bottom excluded); empty while count is 0.
        float left = 0, top = 0, right = 0, bottom = 0;
        // The screen cells (kCellSize pixels square, the last row and column taking everything beyond)
        // the first `marked` records touch: an area none of whose cells is marked overlaps none of them.
        // Marked only when another submission asks whether it overlaps this buffer's records.
        std::uint64_t cells[kCellRows][kCellWords] = {};
        int marked = 0;
        // Layer 1: when it took its first record since it was last drawn. The layer's buffers are drawn in
        // this order (see FlushLayerOne).
        std::uint64_t begun = 0;
        // Where each record's primitive lies in the capture of the kept segment the segment parted from
        // (see Made), or kHUDPrimNotMade; `made` records have one.
        Zeroed<std::uint32_t> madeAt;
        int made = 0;
        std::uint64_t flushed = 0; // when it was last drawn (see bufferFlushes_)
        // Records put back after a parting and not written yet (see RefillHeld): the first `lazy` ones are those
        // of the kept flush `lazyFlush` of `lazyTrace_`, and the area above leaves them out until they are.
        int lazy = 0;
        std::uint32_t lazyFlush = 0;

        void Allocate(int size);
        int Free() const { return capacity - count; }
    };
    using RectBuffer = Buffer<HUDPrimRect>;
    using QuadBuffer = Buffer<HUDPrimTexQuad>;
    using TriangleBuffer = Buffer<HUDPrimTexTriangle>;

    bool AddRects(RectBuffer& buffer, int layer, const HUDFillRect* rects, int count);
    bool AddQuads(QuadBuffer* buffers, int bufferCount, int layer, const HUDTexQuad* quads, int count);
    void Record(int kind, const HUDTexQuad* quads, const HUDFillRect* rects, int count);
    void Submitted(int triangles);
    void EndSegment();
    void FlushLayer(int layer);
    void FlushBelow(int layer);
    // Layer 1's buffers that began at or before `through`, in the order they began.
    void FlushLayerOne(std::uint64_t through);
    // Whether a buffer of layer 1 other than `except` that began after `after` holds a record under one of
    // the new ones (which together cover `area`).
    template <typename New>
    bool LaterHoldsUnder(const void* except, std::uint64_t after, const New* added, int count);
    template <typename Held>
    void Begin(Held& buffer) {
        if (buffer.count == 0) buffer.begun = ++layerOneClock_;
    }
    void FlushBuffer(RectBuffer& buffer);
    void FlushBuffer(QuadBuffer& buffer);
    void FlushBuffer(TriangleBuffer& buffer);
    // Primitives made before. Where a segment parts from a kept one, what the kept batching made of the
    // records that are batched again as they were (those put back by RestoreKept, and the records of units
    // made again from their records after the parting, ReplayUnit) lies in the kept segment's capture: such
    // a record notes where (Buffer::madeAt), and its buffer's flush copies that primitive with the record's
    // depth instead of making it anew. `made_` names that capture for the rest of the segment.
    struct Made {
        int trace = -1;
        std::uint64_t epoch = 0;
        std::size_t from = 0, to = 0; // its calls whose records ReplayUnit may find there
        bool spare = false;           // the capture being made anew: the source is the one before it
    };
    Made made_;
    HUDPrimCapture oldCapture_; // the held records' primitives of a kept segment's capture while one is made anew from it
    const std::uint32_t* madeBase_ = nullptr; // the call being batched: its records' primitives (or null)
    template <typename Held, typename Prim>
    CHUDPrimBatcher::Made<Prim> MadeOf(const Held& buffer, const std::vector<Prim>& prims) const;
    const Trace* MadeTrace() const;
    const HUDPrimCapture* MadeCapture() const;
    void RefillHeld(Trace& trace, std::size_t calls, bool places = true);
    // The records a buffer holds put back but not written, written now; for a flush (`drawn`), only what the
    // batcher reads of those whose primitives lie in the capture (their places and depths).
    const Trace* lazyTrace_ = nullptr;
    template <typename Held>
    void PutBack(Held& buffer, bool drawn = false);
    void PutBackAll();
    bool CaptureRest(Trace& trace);
    void CaptureOnFrom(Trace& trace, std::size_t calls);
    void CaptureFrom(Trace& trace, std::size_t fromCall);
    void EndCapture(Trace& trace);
    // A segment kept anew where it parted from a kept one is captured as it is made (see Diverge).
    bool liveCapture_ = false;
    void StopLiveCapture();
    const std::uint32_t* MadeRecords(const Trace& trace, const TraceCall& kept, const TraceCall& call,
                                     const UnitRecord& record) const;
    void CutKept(Trace& trace, std::size_t calls);
    // Rejoining the kept segment after the unit in which a segment parted from it (see Rejoin).
    std::uint64_t partedUnit_ = 0;    // the unit walk under way at the parting
    std::uint64_t bufferFlushes_ = 0; // buffers drawn so far (Buffer::flushed)
    std::uint64_t partedFlushes_ = 0; // and by the first parting from the kept segment
    std::size_t partedAt_ = 0;        // the kept call where it parted in that unit
    bool replayingUnit_ = false; // ReplayUnit under way
    bool staleSeen_ = false;     // the segment under way parted in a unit made again from its record
    bool staleLast_ = false;     // and the last one
    bool rejoined_ = false;
    std::size_t rejoinedAt_ = 0;
    std::uint64_t rejoins_ = 0;
    bool rejoinedLast_ = false; // the last segment rejoined the kept one
    HUD_POSITION cursor_;
    bool cursorMoved_ = false;
    bool keepNext_ = false; // a segment that parted while the cursor moved was not kept anew: the next one is
    std::vector<float> rejoinedDepths_; // the depths of the kept calls from rejoinedAt_ on, where they moved
    float DepthAfterRejoining(const Trace& trace, std::size_t call) const;
    static bool KeptDescends(Trace& trace, std::size_t calls);
    UnitRange EndUnitRange(const UnitStart& start);
    void Rejoin(const UnitStart& start, UnitRange& range);
    void FlushRejoined(Trace& trace);
    // Renewing the kept segment in a segment that parts from it in one unit and rejoins it after that unit: the
    // unit's new calls are kept aside as they come, what the engine is handed from the parting on is captured
    // aside and each buffer drawn from there on noted, and at the flush the kept segment takes them in place of
    // the unit's old calls, their capture and notes (the calls, records, places and notes after them shifted),
    // so that the next frames follow the unit's new drawing instead of parting in it.
    struct Renewal;
    std::unique_ptr<Renewal> renewal_;
    bool renewing_ = false;
    bool unitPartedLast_ = false; // the unit being walked parted from the kept segment in its last walk
    std::uint64_t renewals_ = 0;
    void StartRenewal(int index, std::size_t parted);
    void RenewKeep(std::uint8_t kind, const void* records, int count);
    template <typename Held>
    void NoteRenewed(const Held& buffer, std::size_t submissionsBefore, std::size_t primsBefore,
                     std::size_t primsAfter);
    void AbandonRenewal();
    bool FinishRenewal(Trace& trace, std::size_t submissionsAtEnd);
    template <typename Visit>
    void VisitBuffer(int index, Visit visit);
    // Every buffer by one number: rectangles, frame rectangles, quads, text, sprites, triangles.
    static constexpr int kBufferCount = 2 + kQuadBuffers + kTextBuffers + kSpriteBuffers + 1;
    int BufferIndex(const RectBuffer& buffer) const { return &buffer == &rects_ ? 0 : 1; }
    int BufferIndex(const QuadBuffer& buffer) const;
    int BufferIndex(const TriangleBuffer&) const { return kBufferCount - 1; }

    RectBuffer rects_;
    QuadBuffer quads_[kQuadBuffers];
    RectBuffer frameRects_;
    QuadBuffer text_[kTextBuffers];
    QuadBuffer sprites_[kSpriteBuffers];
    TriangleBuffer triangles_;
    std::uint64_t layerOneClock_ = 0; // the last `begun` given
    HUDTexture texture_ = 0;
    std::int32_t effect_ = -1; // the effect shader of the submission under way
    float depth_ = 1.0f;
    std::int32_t depthLocked_ = 0;
    std::int32_t triangleCount_ = 0;
    HUDDrawRecording* recording_ = nullptr;
    std::vector<HUDTexQuad> movedQuads_; // ReplayMoved's copies, outside a unit
    std::vector<HUDFillRect> movedRects_;
    // The depths of the segment's submissions so far: each nearer than the one before, and the last.
    bool descending_ = true;
    float lastDepth_ = std::numeric_limits<float>::infinity();
    std::int8_t cover_ = -1; // -1: not worked out for the submission under way
    bool rebatching_ = false; // BatchKept: submissions already counted

    std::unique_ptr<Trace[]> traces_;
    int following_ = -1; // the trace the segment follows
    int building_ = -1;  // the trace the segment is being kept in
    std::size_t matched_ = 0;
    bool segmentStarted_ = false;
    bool emitting_ = false;
    const HUDDrawRecording* replaying_ = nullptr; // the recording Replay hands over, and its call
    std::uint32_t replayingCall_ = 0;
    std::uint64_t useClock_ = 0;
    std::uint32_t missedRun_ = 0; // segments in a row that did not repeat a kept one
    std::vector<std::uint32_t> restyled_; // the followed segment's calls that took new records this time
    struct MovedBox;
    std::vector<MovedBox> movedScratch_;   // SameFootprint's moved records
    std::size_t footprintBudget_ = 0;      // the boxes SameFootprint may still look at in this segment
    bool footprintBudgetSet_ = false;
    Trace* capturing_ = nullptr;          // the kept segment whose primitives are being captured
    std::uint32_t originBase_ = 0;        // the first record of the kept call being batched
    std::uint32_t originCall_ = 0;        // and its place in the kept segment
    std::uint32_t notedCells_ = 0;        // the cells of the buffer being flushed while capturing
    std::int32_t notedFirstRow_ = 1, notedLastRow_ = 0;

    // Frames not walked, and verify mode (see SegmentMark).
    void NoteParting(const char* how, std::uint8_t kind, const void* records, int count);
    std::uint64_t flushes_ = 0;
    int lastRepeated_ = -1; // the kept segment the last flush repeated
    int expected_ = -1;     // the kept segment the segment under way is expected to repeat
    std::uint64_t expectedGeneration_ = 0;
    bool expectedRepeated_ = false;
    std::string parting_; // where the expected segment was parted from

    // Draw units.
    std::uint64_t unitTag_ = 0;   // the unit walk under way (0: none)
    std::uint64_t unitTags_ = 0;  // unit walks so far
    std::uint64_t partings_ = 0;  // segments parted from the one they followed
    std::uint64_t restyles_ = 0;  // kept submissions changed in place
    std::uint64_t outsideDraws_ = 0;
    UnitRecord* unitRecord_ = nullptr;
    void RecordUnit(std::uint8_t kind, const void* records, int count);
    // The call of records appended already, from `first` on.
    void RecordUnitCall(std::uint8_t kind, std::uint32_t first, int count);
    // Where ReplayMoved makes its moved records: the unit's record (they are its records of the calls);
    // room for `calls` calls.
    void RecordUnitMoved(std::size_t calls, std::vector<HUDTexQuad>*& quads, std::vector<HUDFillRect>*& rects);
};

CHUDRenderer& CHUDRenderer_Instance();

// The end of a tooltip's drawing: the depth step unlocked and the depth saved before the tooltip set again.
void RestoreTooltipDepth(float savedDepth);
