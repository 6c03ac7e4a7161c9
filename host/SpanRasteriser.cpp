#include "host/SpanRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {

namespace {

// The pixel as a blended draw leaves it: the source over the destination by the source's alpha, opaque.
// An opaque source (the common case) is the source itself, as the formula gives.
inline void BlendOver(Rgba& dst, Rgba src) {
    const unsigned a = src.a;
    if (a == 255) {
        dst = src;
        return;
    }
    dst.r = std::uint8_t((src.r * a + dst.r * (255 - a) + 127) / 255);
    dst.g = std::uint8_t((src.g * a + dst.g * (255 - a) + 127) / 255);
    dst.b = std::uint8_t((src.b * a + dst.b * (255 - a) + 127) / 255);
    dst.a = 255;
}

// One edge p -> q of a triangle, always evaluated from the same endpoint (the upper one, or the left one of
// a level edge): two triangles sharing an edge get exactly opposite values, so no pixel along it is lost to
// rounding. A pixel centre exactly on an edge belongs to one triangle only: the edge's owner is fixed by
// the edge's direction, so two triangles sharing it never both draw it.
struct Edge {
    float sx, sy, dx, dy; // start point and e - s; dy >= 0
    bool swap;            // evaluated from q: the value is negated
    bool own;

    Edge(const engine::PrimVertex& p, const engine::PrimVertex& q) {
        swap = q.y < p.y || (q.y == p.y && q.x < p.x);
        const engine::PrimVertex& s = swap ? q : p;
        const engine::PrimVertex& e = swap ? p : q;
        sx = s.x;
        sy = s.y;
        dx = e.x - s.x;
        dy = e.y - s.y;
        own = (q.y - p.y) < 0 || ((q.y - p.y) == 0 && (q.x - p.x) > 0);
    }
    // The part of the edge function that depends on the row only.
    float Row(float py) const { return dx * (py - sy); }
    float At(float row, float px) const {
        const float w = row - dy * (px - sx);
        return swap ? -w : w;
    }
    bool Passes(float row, int x) const {
        const float w = At(row, float(x));
        return !(w < 0) && !(w == 0 && !own);
    }
    // Narrows [lo, hi] to the pixels of the row inside this edge; false when none is. Along a row the
    // edge function only falls (or, negated, only rises): rounding keeps it monotonic, so the pixels
    // inside form one run and its end is found by stepping from the exact crossing.
    bool Clip(float row, int& lo, int& hi) const {
        if (dy == 0) return Passes(row, lo); // level edge: the same for the whole row
        const float crossing = sx + row / dy;
        auto start = [&](int from, int to) {
            if (!(crossing >= float(from))) return from;
            if (crossing >= float(to)) return to;
            return int(crossing);
        };
        if (!swap) { // inside up to some x
            if (!Passes(row, lo)) return false;
            if (Passes(row, hi)) return true;
            int x = start(lo, hi - 1);
            if (Passes(row, x)) {
                while (Passes(row, x + 1)) ++x;
            } else {
                do --x;
                while (!Passes(row, x));
            }
            hi = x;
        } else { // inside from some x on
            if (!Passes(row, hi)) return false;
            if (Passes(row, lo)) return true;
            int x = start(lo + 1, hi);
            if (Passes(row, x)) {
                while (Passes(row, x - 1)) --x;
            } else {
                do ++x;
                while (!Passes(row, x));
            }
            lo = x;
        }
        return true;
    }
};

inline std::uint8_t Clamp8(float v) {
    return std::uint8_t(std::min(255.0f, std::max(0.0f, v + 0.5f)));
}

// Beyond this the edge functions of a pixel could overflow; such triangles take the pixel-by-pixel path.
constexpr float kSpanLimit = 1e6f;

// The texel at x, y, known to lie inside the texture.
inline Rgba TexelAt(const SpanRasteriser::Texels& t, int x, int y) {
    const std::uint8_t* p = t.data + std::size_t(y) * t.pitch;
    if (t.argb8888) {
        std::uint32_t argb;
        std::memcpy(&argb, p + std::size_t(x) * 4, 4);
        return Rgba{std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
    }
    std::uint16_t c;
    std::memcpy(&c, p + std::size_t(x) * 2, 2);
    auto four = [](unsigned n) { return std::uint8_t(n * 17); };
    return Rgba{four((c >> 8) & 15), four((c >> 4) & 15), four(c & 15), four((c >> 12) & 15)};
}

// Texels read in place. A coordinate whose texel lies inside the texture is fetched without the clamps
// (there they change nothing: floor and the conversion agree on values from 0 up); any other, not finite
// ones included, takes the full lookup.
struct TexelFetch {
    SpanRasteriser::Texels t;
    float width = 0, height = 0; // 0 without texels: every lookup is the full one (white)

    bool white = true;

    explicit TexelFetch(const SpanRasteriser::Texels& view) : t(view) {
        if (t.data) {
            width = float(t.width);
            height = float(t.height);
        }
        white = !t.data || !t.width || !t.height;
    }
    // Every lookup gives white (no texels to read).
    bool White() const { return white; }
    Rgba operator()(float u, float v) const {
        const float fu = u * width, fv = v * height;
        if (fu >= 0.0f && fu < width && fv >= 0.0f && fv < height) return TexelAt(t, int(fu), int(fv));
        return Outside(u, v, fu, fv);
    }
    // The full lookup (Sample) of a coordinate outside the texture, its clamps and floors worked out: a
    // finite coordinate before the texture's start takes the first texel, one at or past its end the last
    // (u * width may overflow to an infinity there, as in Sample).
    Rgba Outside(float u, float v, float fu, float fv) const {
        if (white) return Rgba{255, 255, 255, 255};
        if (!std::isfinite(u) || !std::isfinite(v)) return Rgba{};
        const int x = fu < 0.0f ? 0 : fu < width ? int(fu) : int(t.width) - 1;
        const int y = fv < 0.0f ? 0 : fv < height ? int(fv) : int(t.height) - 1;
        return TexelAt(t, x, y);
    }
};

// The barycentric weights of the second and third corner at the pixel centres px of a row whose edge values
// are r0, r1, r2.
inline void Weights(const Edge& e0, const Edge& e1, const Edge& e2, float r0, float r1, float r2, float px,
                    float& l1, float& l2) {
    const float w0 = e0.At(r0, px), w1 = e1.At(r1, px), w2 = e2.At(r2, px);
    const float sum = w0 + w1 + w2;
    l1 = sum > 0 ? w1 / sum : 0.0f;
    l2 = sum > 0 ? w2 / sum : 0.0f;
}

// Weights of the pixels x .. x + n - 1 of a row, four at a time where the processor has SSE2: the same
// operations in the same order on each pixel (single precision, rounded to nearest), so the same bits as
// Weights gives. n is rounded up to a multiple of four: l1 and l2 have room for it.
inline void RowWeights(const Edge& e0, const Edge& e1, const Edge& e2, float r0, float r1, float r2, int x, int n,
                       float* l1, float* l2) {
    int k = 0;
#if defined(__SSE2__)
    const Edge* edges[3] = {&e0, &e1, &e2};
    const float rows[3] = {r0, r1, r2};
    __m128 row[3], dy[3], sx[3], sign[3];
    for (int i = 0; i < 3; ++i) {
        row[i] = _mm_set1_ps(rows[i]);
        dy[i] = _mm_set1_ps(edges[i]->dy);
        sx[i] = _mm_set1_ps(edges[i]->sx);
        sign[i] = _mm_set1_ps(edges[i]->swap ? -0.0f : 0.0f); // -w is w with its sign bit flipped
    }
    const __m128 zero = _mm_setzero_ps();
    __m128i xs = _mm_setr_epi32(x, x + 1, x + 2, x + 3);
    for (; k < n; k += 4) {
        const __m128 px = _mm_cvtepi32_ps(xs);
        __m128 w[3];
        for (int i = 0; i < 3; ++i)
            w[i] = _mm_xor_ps(_mm_sub_ps(row[i], _mm_mul_ps(dy[i], _mm_sub_ps(px, sx[i]))), sign[i]);
        const __m128 sum = _mm_add_ps(_mm_add_ps(w[0], w[1]), w[2]);
        const __m128 inside = _mm_cmpgt_ps(sum, zero);
        _mm_storeu_ps(l1 + k, _mm_and_ps(inside, _mm_div_ps(w[1], sum)));
        _mm_storeu_ps(l2 + k, _mm_and_ps(inside, _mm_div_ps(w[2], sum)));
        xs = _mm_add_epi32(xs, _mm_set1_epi32(4));
    }
#endif
    for (; k < n; ++k) Weights(e0, e1, e2, r0, r1, r2, float(x + k), l1[k], l2[k]);
}

// A value interpolated from the first corner, `at` there, by the weights: at + l1 * d1 + l2 * d2 for each of
// n pixels (rounded up to a multiple of four as in RowWeights), in that order, so the same bits for each.
inline void Interpolate(float at, float d1, float d2, const float* l1, const float* l2, int n, float* out) {
    int k = 0;
#if defined(__SSE2__)
    const __m128 a = _mm_set1_ps(at), s1 = _mm_set1_ps(d1), s2 = _mm_set1_ps(d2);
    for (; k < n; k += 4)
        _mm_storeu_ps(out + k, _mm_add_ps(_mm_add_ps(a, _mm_mul_ps(_mm_loadu_ps(l1 + k), s1)),
                                          _mm_mul_ps(_mm_loadu_ps(l2 + k), s2)));
#endif
    for (; k < n; ++k) out[k] = at + l1[k] * d1 + l2[k] * d2;
}

} // namespace

SpanRasteriser::SpanRasteriser(Rgba* color, float* depth, int width, int height, int rowBegin, int rowEnd,
                               int bufferRow)
    : color_(color),
      depth_(depth),
      width_(width),
      rowBegin_(std::max(std::max(0, bufferRow), rowBegin)),
      rowEnd_(std::min(height, rowEnd)),
      bufferRow_(std::max(0, bufferRow)) {}

void SpanRasteriser::Clear(Rgba color, bool colorToo, bool depthToo) {
    if (rowBegin_ >= rowEnd_) return;
    const std::size_t first = std::size_t(rowBegin_ - bufferRow_) * width_,
                      last = std::size_t(rowEnd_ - bufferRow_) * width_;
    if (colorToo) std::fill(color_ + first, color_ + last, color);
    if (depthToo) std::fill(depth_ + first, depth_ + last, 1.0f);
}

Rgba SpanRasteriser::Sample(const Texels& t, float u, float v) {
    if (!t.data || !t.width || !t.height) return Rgba{255, 255, 255, 255};
    if (!std::isfinite(u) || !std::isfinite(v)) return Rgba{};
    // Clamped before the conversion: a coordinate far outside the texture takes its edge texel.
    const int x = std::clamp(int(std::floor(std::clamp(u * t.width, -1.0f, float(t.width)))), 0, int(t.width) - 1);
    const int y = std::clamp(int(std::floor(std::clamp(v * t.height, -1.0f, float(t.height)))), 0, int(t.height) - 1);
    return TexelAt(t, x, y);
}

void SpanRasteriser::Triangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                              const Texels* texels, const States& states) {
    const TexelFetch fetch(texels ? *texels : Texels{});
    Rasterise(a, b, c, fetch, texels != nullptr, states);
}

void SpanRasteriser::Triangle(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                              const Sampler* sampler, const States& states) {
    Rasterise(
        a, b, c, [sampler](float u, float v) { return (*sampler)(u, v); }, sampler && *sampler, states);
}

void SpanRasteriser::Plot(int x, int y, float z, Rgba src, const States& states) {
    if (x < 0 || y < rowBegin_ || x >= width_ || y >= rowEnd_) return;
    // A fully see-through texel of a blended draw leaves the pixel alone, depth included (the alpha test
    // the engine draws its interface with): a clear corner of a picture must not hide what is drawn later
    // behind it.
    const std::size_t i = std::size_t(y - bufferRow_) * width_ + x;
    if (states.blend && src.a == 0) return;
    if (states.depth) {
        if (!(z <= depth_[i])) return;
        depth_[i] = z;
    }
    if (states.blend)
        BlendOver(color_[i], src);
    else
        color_[i] = src;
    ++drawn_;
}

const std::uint8_t (&SpanRasteriser::ModulateTables(Rgba colour))[4][256] {
    if (!modulateKept_ || colour.r != modulateColour_.r || colour.g != modulateColour_.g ||
        colour.b != modulateColour_.b || colour.a != modulateColour_.a) {
        const float channels[4] = {float(colour.r), float(colour.g), float(colour.b), float(colour.a)};
        for (int c = 0; c < 4; ++c)
            for (int t = 0; t < 256; ++t) modulate_[c][t] = Clamp8(channels[c] * t / 255.0f); // as a pixel works it
        modulateColour_ = colour;
        modulateKept_ = true;
    }
    return modulate_;
}

template <class SampleFn>
void SpanRasteriser::Rasterise(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                               const SampleFn& sample, bool textured, const States& states) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle without area (a quad of no width or height) draws nothing, in either fill.
    if (!std::isfinite(area) || std::fabs(area) < 1e-12f) return;
    if (states.wire) {
        Line(a, b, states);
        Line(b, c, states);
        Line(c, a, states);
        return;
    }
    // One winding for the fill rule.
    if (area < 0)
        Fill(a, c, b, sample, textured, states);
    else
        Fill(a, b, c, sample, textured, states);
}

template <class SampleFn>
void SpanRasteriser::Fill(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                          const SampleFn& sample, bool textured, const States& states) {
    for (const engine::PrimVertex* v : {&a, &b, &c})
        if (!(std::fabs(v->x) < kSpanLimit) || !(std::fabs(v->y) < kSpanLimit))
            return FillEachPixel(a, b, c, sample, textured, states);
    if (states.depth) {
        if (states.blend)
            FillRows<true, true>(a, b, c, sample, textured, states);
        else
            FillRows<true, false>(a, b, c, sample, textured, states);
    } else {
        if (states.blend)
            FillRows<false, true>(a, b, c, sample, textured, states);
        else
            FillRows<false, false>(a, b, c, sample, textured, states);
    }
}

template <bool DepthTest, bool Blend, class SampleFn>
void SpanRasteriser::FillRows(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
                              const SampleFn& sample, bool textured, const States& states) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width_ - 1, int(std::ceil(maxX)));
    const int y0 = std::max(rowBegin_, int(std::floor(minY))), y1 = std::min(rowEnd_ - 1, int(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    const Edge e0(b, c), e1(c, a), e2(a, b);

    // Values are interpolated from the first vertex, so three equal values stay exactly that value (a flat
    // depth never rounds past the cleared depth): a value equal at the corners is not interpolated at all.
    const bool flatZ = std::isfinite(a.z) && a.z == b.z && a.z == c.z;
    const bool flatColor =
        a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b && a.a == b.a && a.a == c.a;
    // Without modulation the texture is not read. Without texels it samples white: a flat colour times white
    // is the colour itself (c * 255 / 255 is exact), so such a draw is one of the colour alone.
    bool white = false;
    if constexpr (std::is_same_v<SampleFn, TexelFetch>) white = sample.White();
    const bool useTexture = textured && states.modulate && !(white && flatColor);
    const bool perPixel = useTexture || !flatZ || !flatColor;
    const Rgba flat{a.r, a.g, a.b, a.a};
    // A see-through colour of a blended draw leaves every pixel alone, depth included.
    if (!perPixel && Blend && flat.a == 0) return;

    const float dz1 = b.z - a.z, dz2 = c.z - a.z;
    const float du1 = b.u - a.u, du2 = c.u - a.u, dv1 = b.v - a.v, dv2 = c.v - a.v;
    const float fr = a.r, fg = a.g, fb = a.b, fa = a.a;
    const float dr1 = float(b.r) - fr, dr2 = float(c.r) - fr, dg1 = float(b.g) - fg, dg2 = float(c.g) - fg;
    const float db1 = float(b.b) - fb, db2 = float(c.b) - fb, da1 = float(b.a) - fa, da2 = float(c.a) - fa;
    // A flat colour times texels read in place: each channel's product is looked up by the texel's value.
    const std::uint8_t(*modulate)[256] = nullptr;
    if constexpr (std::is_same_v<SampleFn, TexelFetch>) {
        if (useTexture && flatColor) modulate = ModulateTables(flat);
    }

    // The weights of a run of up to kRun pixels of a row, and the depths and texture coordinates they give,
    // worked out together.
    constexpr int kRun = 64;
    alignas(16) float l1s[kRun], l2s[kRun], zs[kRun], us[kRun], vs[kRun];
    const bool readTexels = useTexture && !white;
    Rgba* const colors = color_;
    float* const depths = depth_;
    std::uint64_t drawn = 0;
    auto put = [&](std::size_t i, float z, Rgba src) {
        if (Blend && src.a == 0) return;
        if (DepthTest) {
            if (!(z <= depths[i])) return;
            depths[i] = z;
        }
        if (Blend)
            BlendOver(colors[i], src);
        else
            colors[i] = src;
        ++drawn;
    };

    for (int y = y0; y <= y1; ++y) {
        // Pixel centres lie on whole coordinates, as the engine's device has them: a texel centre given
        // as (texel + 0.5) / size is met exactly.
        const float py = float(y);
        const float r0 = e0.Row(py), r1 = e1.Row(py), r2 = e2.Row(py);
        int lo = x0, hi = x1;
        if (!e0.Clip(r0, lo, hi) || !e1.Clip(r1, lo, hi) || !e2.Clip(r2, lo, hi)) continue;
        const std::size_t row = std::size_t(y - bufferRow_) * width_;
        if (!perPixel) {
            if (!DepthTest && (!Blend || flat.a == 255)) { // an opaque span: the colour itself
                std::fill(colors + row + lo, colors + row + hi + 1, flat);
                drawn += std::uint64_t(hi - lo + 1);
            } else {
                for (int x = lo; x <= hi; ++x) put(row + x, a.z, flat);
            }
            continue;
        }
        for (int run = lo; run <= hi; run += kRun) {
            int x = run, n = std::min(kRun, hi - run + 1);
            if (DepthTest && flatZ) {
                // Only the pixels from the first to the last one in front of what is there are worked out (a
                // window behind others is mostly hidden).
                const float* d = depths + row + run;
                int first = 0, last = n - 1;
                while (first < n && !(a.z <= d[first])) ++first;
                if (first == n) continue;
                while (!(a.z <= d[last])) --last;
                x = run + first;
                n = last - first + 1;
            }
            RowWeights(e0, e1, e2, r0, r1, r2, x, n, l1s, l2s);
            if (!flatZ) Interpolate(a.z, dz1, dz2, l1s, l2s, n, zs);
            if (readTexels) {
                Interpolate(a.u, du1, du2, l1s, l2s, n, us);
                Interpolate(a.v, dv1, dv2, l1s, l2s, n, vs);
            }
            for (int k = 0; k < n; ++k) {
                const float l1 = l1s[k], l2 = l2s[k];
                const std::size_t i = row + std::size_t(x + k);
                const float z = flatZ ? a.z : zs[k];
                // A pixel the depth test rejects is left as it is whatever its colour: not worked out at all.
                if (DepthTest && !(z <= depths[i])) continue;
                Rgba src = flat;
                if (modulate) {
                    const Rgba t = sample(us[k], vs[k]);
                    src = Rgba{modulate[0][t.r], modulate[1][t.g], modulate[2][t.b], modulate[3][t.a]};
                } else if (!flatColor || useTexture) {
                    float r = fr, g = fg, bl = fb, al = fa;
                    if (!flatColor) {
                        r = fr + l1 * dr1 + l2 * dr2;
                        g = fg + l1 * dg1 + l2 * dg2;
                        bl = fb + l1 * db1 + l2 * db2;
                        al = fa + l1 * da1 + l2 * da2;
                    }
                    if (useTexture) {
                        const Rgba t = white ? Rgba{255, 255, 255, 255} : sample(us[k], vs[k]);
                        r = r * t.r / 255.0f;
                        g = g * t.g / 255.0f;
                        bl = bl * t.b / 255.0f;
                        al = al * t.a / 255.0f;
                    }
                    src = Rgba{Clamp8(r), Clamp8(g), Clamp8(bl), Clamp8(al)};
                }
                put(i, z, src);
            }
        }
    }
    drawn_ += drawn;
}

// Every pixel of the bounding box tested on its own: for triangles whose corners lie so far out that a
// row's edge values could overflow.
template <class SampleFn>
void SpanRasteriser::FillEachPixel(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                   const engine::PrimVertex& c, const SampleFn& sample, bool textured,
                                   const States& states) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Clamped on both sides before the conversion: a box wholly beyond the band converts in range too.
    const int x0 = int(std::min(float(width_), std::max(0.0f, std::floor(minX))));
    const int x1 = int(std::max(-1.0f, std::min(float(width_ - 1), std::ceil(maxX))));
    const int y0 = int(std::min(float(rowEnd_), std::max(float(rowBegin_), std::floor(minY))));
    const int y1 = int(std::max(float(rowBegin_ - 1), std::min(float(rowEnd_ - 1), std::ceil(maxY))));
    const Edge e0(b, c), e1(c, a), e2(a, b);
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y);
        const float r0 = e0.Row(py), r1 = e1.Row(py), r2 = e2.Row(py);
        for (int x = x0; x <= x1; ++x) {
            if (!e0.Passes(r0, x) || !e1.Passes(r1, x) || !e2.Passes(r2, x)) continue;
            const float px = float(x);
            const float w0 = e0.At(r0, px), w1 = e1.At(r1, px), w2 = e2.At(r2, px);
            const float sum = w0 + w1 + w2;
            const float l1 = sum > 0 ? w1 / sum : 0.0f, l2 = sum > 0 ? w2 / sum : 0.0f;
            auto lerp = [&](float va, float vb, float vc) { return va + l1 * (vb - va) + l2 * (vc - va); };
            const float z = lerp(a.z, b.z, c.z);
            auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) { return lerp(ca, cb, cc); };
            float r = mix(a.r, b.r, c.r), g = mix(a.g, b.g, c.g), bl = mix(a.b, b.b, c.b), al = mix(a.a, b.a, c.a);
            if (textured && states.modulate) {
                const Rgba t = sample(lerp(a.u, b.u, c.u), lerp(a.v, b.v, c.v));
                r = r * t.r / 255.0f;
                g = g * t.g / 255.0f;
                bl = bl * t.b / 255.0f;
                al = al * t.a / 255.0f;
            }
            Plot(x, y, z, Rgba{Clamp8(r), Clamp8(g), Clamp8(bl), Clamp8(al)}, states);
        }
    }
}

void SpanRasteriser::Line(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::max(std::fabs(dx), std::fabs(dy));
    if (!std::isfinite(len)) return;
    const int steps = std::min(16384, std::max(1, int(std::ceil(len))));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        Plot(int(std::floor(a.x + dx * t)), int(std::floor(a.y + dy * t)), a.z + (b.z - a.z) * t,
             Rgba{a.r, a.g, a.b, a.a}, states);
    }
}

} // namespace host
