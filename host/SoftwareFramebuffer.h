// The host's screen: RGBA colour and a float depth per pixel, drawn by the span rasteriser
// (host/SpanRasteriser.h).
//
// Deferred drawing (the default): after a clear of colour and depth the draws of a frame are only
// recorded (vertices, states, which texels they read), and rasterised when something reads pixels:
// Pixel, Depth, Pixels, PixelsDrawn, SavePng, and the presented frame's SavePresentedPng. A frame
// whose pixels nobody reads costs no rasterising. What is read is always what drawing each call at
// once gives: texels about to change or go are copied for the draws that still read them
// (TexelsChanging); a clear of colour or depth alone is recorded in its place among the draws; anything
// the recording cannot hold (a sampler function, a draw after a read) rasterises what is recorded first and
// draws at once until the next full clear.
//
// A recorded frame large enough is rasterised in bands of rows on the rasteriser's worker threads
// (host/RasterThreadPool.h), each band drawing the draws that reach its rows; the pixels are those of
// drawing it whole. Draws made at once are drawn on the calling thread.
//
// Like a device, it may be drawn on and read from several threads (the module's loading screen draws on a
// thread of its own while the host's thread reads pixels): each call runs whole before another starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ILTDrawPrim.h"
#include "host/SpanRasteriser.h"
#include "host/TexelCopyPool.h"

namespace host {

class SoftwareFramebuffer {
public:
    // The colour of every pixel before the first clear (and after Resize): a loud magenta, so that a screen
    // the module never clears does not pass for one cleared to black.
    static constexpr Rgba kNeverCleared{255, 0, 255, 255};

    using Sampler = SpanRasteriser::Sampler;
    using Texels = SpanRasteriser::Texels;
    using States = SpanRasteriser::States;
    static Rgba Sample(const Texels& texels, float u, float v) { return SpanRasteriser::Sample(texels, u, v); }

    // Immediate rasterises every draw as it is made (the yardstick of the deferred way).
    enum class Drawing { Deferred, Immediate };

    SoftwareFramebuffer(int width = 1024, int height = 768, Drawing drawing = Drawing::Deferred);
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The most threads a recorded frame is rasterised on (1: the calling thread alone); 0 or less: the
    // default, the cores the process may run on (at most RasterThreadPool::kMaxThreads).
    void SetThreads(int threads);
    int Threads() const { return threads_.load(std::memory_order_relaxed); }

    void Clear(Rgba color, bool colorToo, bool depthToo);
    // With a sampler function the draw is rasterised at once (a function cannot be kept for later).
    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      const Sampler* sampler, const States& states);
    // The same with the texture's texels read in place (null: untextured). A deferred draw reads them when
    // the frame is rasterised: whoever changes or frees them calls TexelsChanging first.
    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      const Texels* texels, const States& states);
    // Untextured.
    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      std::nullptr_t, const States& states) {
        DrawTriangle(a, b, c, static_cast<const Texels*>(nullptr), states);
    }
    // A quad as two triangles, corners (0, 1, 2) and (0, 2, 3).
    void DrawQuad(const engine::PrimQuad& quad, const Texels* texels, const States& states);
    void DrawLine(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states);

    // The texels at `texels` are about to be written or freed: recorded draws that read them (in the frame
    // being drawn and the presented one) keep a copy of them as they are now.
    void TexelsChanging(const std::uint8_t* texels);
    // The texels at `texels` are being freed and `storage` is what owns them: recorded draws that read them
    // keep `storage` and go on reading the texels where they are, without a copy.
    void TexelsFreed(const std::uint8_t* texels, std::shared_ptr<const void> storage);
    // Rasterises the recorded draws now; the frame's later draws are rasterised at once.
    void Flush() const;
    // Draws recorded and not yet rasterised.
    std::size_t Recorded() const;

    Rgba Pixel(int x, int y) const;
    const Rgba* Pixels() const; // rows top to bottom, Width() pixels each
    float Depth(int x, int y) const;
    // Pixels written by draws so far (draws a full clear dropped unread are never rasterised).
    std::uint64_t PixelsDrawn() const;

    // Writes the colour buffer as a PNG; false on failure.
    bool SavePng(const std::string& path) const;
    // Keeps the colour buffer (or the recorded frame) as the frame on the screen (at each flip). The thread
    // that draws presents; SavePresentedPng may run on another.
    void Present();
    // Writes the frame the last Present kept (the colour buffer before the first one); false on failure.
    bool SavePresentedPng(const std::string& path) const;
    // The pixel (x, y) of the frame SavePresentedPng writes; all zero outside it.
    Rgba PresentedPixel(int x, int y) const;
    // A copy of the frame SavePresentedPng writes in `into` (its storage reused), with its size: what a
    // window shows, never a frame another thread is drawing at the time.
    void PresentedFrame(std::vector<Rgba>& into, int& width, int& height) const;

private:
    // Which texels a recorded draw reads: the texture's own (`source`) until they change, then a copy; or,
    // once the texture is freed, the same texels in the storage handed over (`kept` holds either).
    struct TexelSlot {
        Texels view;
        const std::uint8_t* source = nullptr;
        std::shared_ptr<const void> kept;
    };
    // A clear of colour or depth alone (the HUD clears the depth between the scene and itself) is a command
    // of the frame like its draws.
    enum class Kind : std::uint8_t { Triangle, Quad, Line, ClearColour, ClearDepth, ClearBoth };
    struct Command {
        engine::PrimVertex v[4];
        States states;
        Kind kind = Kind::Triangle;
        std::int32_t slot = -1; // -1: untextured
        Rgba clear;             // the colour of a clear
    };
    // A frame since its full clear: the clear colour and the draws and partial clears after it. A presented
    // recording is the presented frame too and takes no more draws.
    struct Recording {
        Rgba clear;
        std::vector<Command> commands;
        std::vector<TexelSlot> slots;
        std::int32_t lastSlot = -1;
        bool presented = false;
        std::int32_t Slot(const Texels& view);
    };

    // Hands out a picture's rows, top to bottom, each valid until the next one is asked for.
    using RowSource = const Rgba* (*)(void* context, int y);
    static bool WritePng(const std::string& path, const std::vector<Rgba>& pixels, int width, int height);
    static bool WritePng(const std::string& path, int width, int height, RowSource rows, void* context);
    static bool WritePngRows(std::FILE* file, int width, int height, RowSource rows, void* context);
    // Writes the picture a recording gives, rasterised a slice of rows at a time.
    static bool WriteRecordingPng(const std::string& path, const Recording& recording, int width, int height,
                                  int threads);
    // The recording new draws join; null when they are drawn at once.
    Recording* Recorder();
    // The colour and depth buffers at the screen's size, never cleared, when they are not made yet.
    void MakeBuffers() const;
    // Colour and depth as the recording says, the recording dropped (const: reading pixels resolves them).
    void Materialise() const;
    // Clears at once (the recording, if any, rasterised first).
    void ClearNow(Rgba color, bool colorToo, bool depthToo);
    // Clears the rows rowBegin .. rowEnd - 1 of a screen to the recording's clear colour and draws the
    // recording on them, in bands on up to `threads` threads where that pays; `color` and `depth` hold those
    // rows alone. Returns the pixels drawn.
    static std::uint64_t Render(const Recording& recording, Rgba* color, float* depth, int width, int height,
                                int threads, int rowBegin, int rowEnd);
    // One recorded command drawn into a band.
    static void Draw(const Recording& recording, const Command& command, SpanRasteriser& band);
    // The presented frame's pixels, rasterised from its recording if it is only recorded (presentedMutex_ held).
    // A recording that draws what the last one rasterised into them drew (the same commands reading the same
    // texels, none of which changed since) leaves them as they are: a window shows a still screen for most
    // of its frames.
    void ResolvePresented() const;
    // Whether two recordings draw the same commands from the same texture texels, none of them a copy.
    static bool SameFrame(const Recording& a, const Recording& b);
    // Every slot of the frame being drawn and of the presented one that reads the texels at `texels`: `keep`
    // gives it what keeps its texels readable, and the slot no longer names the address.
    template <typename Keep>
    void LetGoOfTexels(const std::uint8_t* texels, Keep&& keep);
    // The slot reads `copy`, a copy of its texels as they are now: made for the first slot (in storage
    // from copies_), shared by the next ones of the same size.
    void KeepCopy(TexelSlot& slot, const std::uint8_t* texels,
                         std::shared_ptr<const std::vector<std::uint8_t>>& copy);

    Drawing drawing_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> color_;
    std::vector<float> depth_;
    std::uint64_t pixelsDrawn_ = 0; // by recorded frames; the draws made at once count in now_
    SpanRasteriser now_;             // the whole screen, for draws made at once
    std::atomic<int> threads_{1};
    std::shared_ptr<Recording> recording_; // the frame being drawn, while it is only recorded
    std::shared_ptr<Recording> spare_;     // a used recording, its storage kept for the next frame
    std::shared_ptr<TexelCopyPool> copies_ = TexelCopyPool::Shared();
    // Held by every call that reads or changes the screen or its recording; taken before presentedMutex_.
    mutable std::recursive_mutex deviceMutex_;
    mutable std::mutex presentedMutex_;
    mutable std::vector<Rgba> presented_; // empty until the first Present; stale while presentedRecording_ is set
    mutable std::vector<float> presentedDepth_; // the depth ResolvePresented draws the presented frame with
    mutable std::shared_ptr<Recording> presentedRecording_;
    // The recording presented_ was last rasterised from, while its pixels are still there, and the count of
    // texel changes (TexelsChanging, TexelsFreed) at that time; both under presentedMutex_.
    mutable std::shared_ptr<const Recording> resolvedRecording_;
    mutable std::uint64_t resolvedTexelChanges_ = 0;
    std::uint64_t texelChanges_ = 0;
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
};

} // namespace host
