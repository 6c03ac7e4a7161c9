// The host's screen: RGBA colour and a float depth per pixel. Triangles are filled with
// barycentric interpolation of depth, texture coordinates and colour; the depth test passes when
// the new depth is at most the stored one. Each row of a triangle is filled as one span between its
// edges; values that are the same at the three corners are not interpolated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

    SoftwareFramebuffer(int width = 1024, int height = 768);
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(Rgba color, bool colorToo, bool depthToo);
    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      const Sampler* sampler, const States& states);
    // The same with the texture's texels read in place (null: untextured).
    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      const Texels* texels, const States& states);
    // Untextured.
    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      std::nullptr_t, const States& states) {
        DrawTriangle(a, b, c, static_cast<const Texels*>(nullptr), states);
    }
    void DrawLine(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states);

    Rgba Pixel(int x, int y) const;
    const Rgba* Pixels() const { return color_.data(); } // rows top to bottom, Width() pixels each
    float Depth(int x, int y) const;
    std::uint64_t PixelsDrawn() const { return pixelsDrawn_; }

    // Writes the colour buffer as a PNG; false on failure.
    bool SavePng(const std::string& path) const;
    // Keeps a copy of the colour buffer as the frame on the screen (at each flip; any thread).
    void Present();
    // Writes the copy the last Present kept (the colour buffer before the first one); false on failure.
    bool SavePresentedPng(const std::string& path) const;

private:
    static bool WritePng(const std::string& path, const std::vector<Rgba>& pixels, int width, int height);
    void Plot(int x, int y, float z, Rgba src, const States& states);
    // Plot without the bounds test: the pixel at index i.
    void Put(std::size_t i, float z, Rgba src, const States& states);
    // Both DrawTriangle forms: a triangle without area draws nothing, wire mode draws the edges, else
    // the triangle is filled in one winding.
    template <class Sample>
    void Rasterise(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                   const Sample& sample, bool textured, const States& states);
    template <class Sample>
    void Fill(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
              const Sample& sample, bool textured, const States& states);
    template <class Sample>
    void FillEachPixel(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                       const Sample& sample, bool textured, const States& states);

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> color_;
    std::vector<float> depth_;
    std::uint64_t pixelsDrawn_ = 0;
    mutable std::mutex presentedMutex_;
    std::vector<Rgba> presented_; // empty until the first Present
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
};

} // namespace host
