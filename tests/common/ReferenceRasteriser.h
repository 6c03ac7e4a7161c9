// The host's first software rasteriser, kept as the yardstick of the one in host/SoftwareFramebuffer: a
// pixel-by-pixel edge test over each triangle's bounding box, every value interpolated per pixel, every
// texel fetched through a function. The tests check that the host's rasteriser draws exactly its pixels,
// and the host-frame benchmark times the two side by side.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/ILTDrawPrim.h"

namespace reference {

// Draws triangles pixel by pixel into a colour buffer and a depth buffer that share one row-by-row
// index. DrawTriangle puts the corners in a fixed winding, tests integer pixel positions against
// the three edges, interpolates the vertex values and multiplies in a texel if a sampler is given.
// Plot then applies the depth test and the blending and counts the write. SampleTexture fetches
// the nearest texel, which a Sampler can return.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// The pitch is in bytes, so texels must hold height rows of pitch bytes. Both sizes must be at
// least 1, as SampleTexture clamps to size - 1.
struct Texture {
    std::uint32_t width = 0, height = 0, pitch = 0;
    bool argb8888 = true; // else ARGB4444
    std::vector<std::uint8_t> texels;
};

inline Pixel SampleTexture(const Texture* texture, float u, float v) {
    if (!texture) return Pixel{255, 255, 255, 255};
    const Texture& t = *texture;
    if (!std::isfinite(u) || !std::isfinite(v)) return Pixel{};
    // The inner clamp keeps the float within int's range before the cast; the outer one picks an
    // edge texel. With width 4, u = 1.0 gives 4 and then 3, and u = -0.1 gives -1 and then 0.
    const int x = std::clamp(int(std::floor(std::clamp(u * t.width, -1.0f, float(t.width)))), 0, int(t.width) - 1);
    const int y = std::clamp(int(std::floor(std::clamp(v * t.height, -1.0f, float(t.height)))), 0, int(t.height) - 1);
    const std::uint8_t* p = t.texels.data() + std::size_t(y) * t.pitch;
    if (t.argb8888) {
        std::uint32_t argb;
        std::memcpy(&argb, p + x * 4, 4);
        return Pixel{std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
    }
    std::uint16_t c;
    std::memcpy(&c, p + x * 2, 2);
    // Multiplying by 17 spreads 0..15 over 0..255 exactly: 8 becomes 136, 15 becomes 255.
    auto four = [](unsigned n) { return std::uint8_t(n * 17); };
    return Pixel{four((c >> 8) & 15), four((c >> 4) & 15), four(c & 15), four((c >> 12) & 15)};
}

class Rasteriser {
public:
    using Sampler = std::function<Pixel(float u, float v)>;
    struct States {
        bool depth = true, blend = true, modulate = true;
    };

    Rasteriser(int width, int height)
        : width_(width), height_(height), color_(std::size_t(width) * height, Pixel{255, 0, 255, 255}),
          depth_(std::size_t(width) * height, 1.0f) {}

    void Clear(Pixel color) {
        std::fill(color_.begin(), color_.end(), color);
        std::fill(depth_.begin(), depth_.end(), 1.0f);
    }
    const std::vector<Pixel>& Colors() const { return color_; }
    const std::vector<float>& Depths() const { return depth_; }
    std::uint64_t PixelsDrawn() const { return pixelsDrawn_; }

    void DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                      const Sampler* sampler, const States& states) {
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (!std::isfinite(area) || std::fabs(area) < 1e-12f) return;
        // Swapping two corners negates the area, so this recurses once at most, and inside pixels
        // have non-negative edge values below.
        if (area < 0) {
            DrawTriangle(a, c, b, sampler, states);
            return;
        }
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width_ - 1, int(std::ceil(maxX)));
        const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height_ - 1, int(std::ceil(maxY)));
        // Decides which edges keep the pixels lying exactly on them, so that triangles sharing an
        // edge don't both draw them. For (0,0), (4,0), (0,4) the top and left edges are owned and
        // the slanted one is not: pixels with x + y < 4 are drawn, 10 in all.
        auto owns = [](const engine::PrimVertex& p, const engine::PrimVertex& q) {
            const float dy = q.y - p.y, dx = q.x - p.x;
            return dy < 0 || (dy == 0 && dx > 0);
        };
        const bool own0 = owns(b, c), own1 = owns(c, a), own2 = owns(a, b);
        // Computes from the same end of an edge whichever way it is walked, so two triangles
        // sharing it get exactly opposite values, with no rounding gap between them.
        auto edge = [](const engine::PrimVertex& p, const engine::PrimVertex& q, float px, float py) {
            const bool swap = q.y < p.y || (q.y == p.y && q.x < p.x);
            const engine::PrimVertex& s = swap ? q : p;
            const engine::PrimVertex& e = swap ? p : q;
            const float w = (e.x - s.x) * (py - s.y) - (e.y - s.y) * (px - s.x);
            return swap ? -w : w;
        };
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x), py = float(y);
                const float w0 = edge(b, c, px, py);
                const float w1 = edge(c, a, px, py);
                const float w2 = edge(a, b, px, py);
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
                const float sum = w0 + w1 + w2;
                // Each edge value weighs the corner opposite: w1 belongs to b, w2 to c, and a
                // takes the rest.
                const float l1 = sum > 0 ? w1 / sum : 0.0f, l2 = sum > 0 ? w2 / sum : 0.0f;
                auto lerp = [&](float va, float vb, float vc) { return va + l1 * (vb - va) + l2 * (vc - va); };
                const float z = lerp(a.z, b.z, c.z);
                auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) { return lerp(ca, cb, cc); };
                float r = mix(a.r, b.r, c.r), g = mix(a.g, b.g, c.g), bl = mix(a.b, b.b, c.b),
                      al = mix(a.a, b.a, c.a);
                // An empty std::function would throw when called, so it counts as untextured, like
                // a null pointer.
                if (sampler && *sampler) {
                    const Pixel t = (*sampler)(lerp(a.u, b.u, c.u), lerp(a.v, b.v, c.v));
                    if (states.modulate) {
                        r = r * t.r / 255.0f;
                        g = g * t.g / 255.0f;
                        bl = bl * t.b / 255.0f;
                        al = al * t.a / 255.0f;
                    }
                }
                auto clamp8 = [](float v) { return std::uint8_t(std::min(255.0f, std::max(0.0f, v + 0.5f))); };
                Plot(x, y, z, Pixel{clamp8(r), clamp8(g), clamp8(bl), clamp8(al)}, states);
            }
        }
    }

private:
    void Plot(int x, int y, float z, Pixel src, const States& states) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        // Leaves before the depth write, so a fully transparent pixel hides nothing behind it.
        if (states.blend && src.a == 0) return;
        const std::size_t i = std::size_t(y) * width_ + x;
        if (states.depth) {
            // Equal depth passes, so a later draw wins a tie; the negated test also rejects a NaN
            // z.
            if (!(z <= depth_[i])) return;
            depth_[i] = z;
        }
        Pixel& dst = color_[i];
        if (states.blend) {
            const unsigned a = src.a;
            // Adding 127 rounds the division: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
            dst.r = std::uint8_t((src.r * a + dst.r * (255 - a) + 127) / 255);
            dst.g = std::uint8_t((src.g * a + dst.g * (255 - a) + 127) / 255);
            dst.b = std::uint8_t((src.b * a + dst.b * (255 - a) + 127) / 255);
            dst.a = 255;
        } else {
            dst = src;
        }
        ++pixelsDrawn_;
    }

    int width_, height_;
    std::vector<Pixel> color_;
    std::vector<float> depth_;
    // Counts writes, overdraw included, and Clear does not reset it.
    std::uint64_t pixelsDrawn_ = 0;
};

} // namespace reference
