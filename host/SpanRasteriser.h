// The host's triangle and line rasteriser: RGBA colour and a float depth per pixel, drawn into the rows of a
// screen from one row to another (a band; the whole screen is one band). Triangles are filled with
// barycentric interpolation of depth, texture coordinates and colour; the depth test passes when the new
// depth is at most the stored one. Each row of a triangle is filled as one span between its edges; values
// that are the same at the three corners are not interpolated. A pixel's colour and depth depend only on
// the draw and the pixel, never on the band, so a screen drawn band by band is the screen drawn whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/ILTDrawPrim.h"

namespace host {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
static_assert(sizeof(Rgba) == 4, "pixels are four bytes, red first");

class SpanRasteriser {
public:
    // Texture lookup: u, v in 0..1 -> texel (straight alpha).
    using Sampler = std::function<Rgba(float u, float v)>;

    // A texel array seen in place, for the inner loop: ARGB8888 or ARGB4444 rows of `pitch` bytes. A view
    // without texels samples white.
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

    SpanRasteriser() = default;
    // Draws into the rows rowBegin .. rowEnd - 1 of a screen of width x height pixels (colour and depth row
    // after row, top to bottom). `color` and `depth` hold the screen's rows from bufferRow on (0: the whole
    // screen; a slice of it holds at least the rows drawn).
    SpanRasteriser(Rgba* color, float* depth, int width, int height, int rowBegin, int rowEnd, int bufferRow = 0);

    // The band's rows.
    void Clear(Rgba color, bool colorToo, bool depthToo);
    // A triangle without area draws nothing, wire mode draws the edges, else the triangle is filled.
    void Triangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                  const Texels* texels, const States& states);
    void Triangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                  const Sampler* sampler, const States& states);
    void Line(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states);

    // Pixels written so far.
    std::uint64_t Drawn() const { return drawn_; }

private:
    void Plot(int x, int y, float z, Rgba src, const States& states);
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

    Rgba* color_ = nullptr;
    float* depth_ = nullptr;
    int width_ = 0;
    int rowBegin_ = 0, rowEnd_ = 0;
    int bufferRow_ = 0; // the screen row the buffers' first row is
    std::uint64_t drawn_ = 0;
    bool modulateKept_ = false;
    Rgba modulateColour_;
    std::uint8_t modulate_[4][256];
};

} // namespace host
