// The host's screen: RGBA colour and a float depth per pixel. Triangles are filled with
// barycentric interpolation of depth, texture coordinates and colour; the depth test passes when
// the new depth is at most the stored one. Each row of a triangle is filled as one span between its
// edges; values that are the same at the three corners are not interpolated.
//
// Deferred drawing (the default): after a clear of colour and depth the draws of a frame are only
// recorded (vertices, states, which texels they read), and rasterised when something reads pixels:
// Pixel, Depth, Pixels, PixelsDrawn, SavePng, and the presented frame's SavePresentedPng. A frame
// whose pixels nobody reads costs no rasterising. What is read is always what drawing each call at
// once gives: texels about to change or go are copied for the draws that still read them
// (TexelsChanging); a clear of colour or depth alone is recorded in its place among the draws; anything
// the recording cannot hold (a sampler function, a draw after a read) rasterises what is recorded first and
// draws at once until the next full clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ILTDrawPrim.h"

namespace host {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
static_assert(sizeof(Rgba) == 4, "pixels are four bytes, red first");

class SoftwareFramebuffer {
public:
    // The colour of every pixel before the first clear (and after Resize): a loud magenta, so that a screen
    // the module never clears does not pass for one cleared to black.
    static constexpr Rgba kNeverCleared{255, 0, 255, 255};

    // Texture lookup: u, v in 0..1 -> texel (straight alpha).
    using Sampler = std::function<Rgba(float u, float v)>;

    // A texel array seen in place, for the rasteriser's inner loop: ARGB8888 or ARGB4444 rows of
    // `pitch` bytes. A view without texels samples white.
    struct Texels {
        const std::uint8_t* data = nullptr;
        std::uint32_t width = 0, height = 0, pitch = 0;
        bool argb8888 = true;
    };
    // The texel at u, v (nearest, clamped to the edges); zeros for a coordinate that is not finite.
    static Rgba Sample(const Texels& texels, float u, float v);

    struct States {
        bool depth = true;
        bool blend = true;
        bool modulate = true; // texture times vertex colour (else vertex colour only)
        bool wire = false;
    };

    // Immediate rasterises every draw as it is made (the yardstick of the deferred way).
    enum class Drawing { Deferred, Immediate };

    SoftwareFramebuffer(int width = 1024, int height = 768, Drawing drawing = Drawing::Deferred);
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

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

private:
    // Which texels a recorded draw reads: the texture's own (`source`) until they change, then a copy.
    struct TexelSlot {
        Texels view;
        const std::uint8_t* source = nullptr;
        std::shared_ptr<const std::vector<std::uint8_t>> copy;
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

    static bool WritePng(const std::string& path, const std::vector<Rgba>& pixels, int width, int height);
    // The recording new draws join; null when they are drawn at once.
    Recording* Recorder();
    // Colour and depth as the recording says, the recording dropped (const: reading pixels resolves them).
    void Materialise() const;
    void Replay(const Recording& recording);
    // Clears at once (the recording, if any, rasterised first).
    void ClearNow(Rgba color, bool colorToo, bool depthToo);
    // The colour buffer a recording gives on a screen of its own.
    static std::vector<Rgba> Rasterised(const Recording& recording, int width, int height);
    void KeepCopies(Recording& recording, const std::uint8_t* texels,
                    std::shared_ptr<const std::vector<std::uint8_t>>& copy);

    void DrawTriangleNow(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                         const Texels* texels, const States& states);
    void DrawLineNow(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states);
    void Plot(int x, int y, float z, Rgba src, const States& states);
    // Both DrawTriangle forms: a triangle without area draws nothing, wire mode draws the edges, else
    // the triangle is filled in one winding.
    template <class Sample>
    void Rasterise(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                   const Sample& sample, bool textured, const States& states);
    template <class Sample>
    void Fill(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
              const Sample& sample, bool textured, const States& states);
    template <bool DepthTest, bool Blend, class Sample>
    void FillRows(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                  const Sample& sample, bool textured, const States& states);
    template <class Sample>
    void FillEachPixel(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                       const Sample& sample, bool textured, const States& states);
    // The modulated channel values of a flat vertex colour, one table per channel (kept while the colour is).
    const std::uint8_t (&ModulateTables(Rgba colour))[4][256];

    Drawing drawing_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> color_;
    std::vector<float> depth_;
    std::uint64_t pixelsDrawn_ = 0;
    std::shared_ptr<Recording> recording_; // the frame being drawn, while it is only recorded
    std::shared_ptr<Recording> spare_;     // a used recording, its storage kept for the next frame
    bool modulateKept_ = false;
    Rgba modulateColour_;
    std::uint8_t modulate_[4][256];
    mutable std::mutex presentedMutex_;
    mutable std::vector<Rgba> presented_; // empty until the first Present, and while it is only recorded
    mutable std::shared_ptr<Recording> presentedRecording_;
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
};

} // namespace host
