#include "host/SoftwareFramebuffer.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>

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

} // namespace

SoftwareFramebuffer::SoftwareFramebuffer(int width, int height, Drawing drawing) : drawing_(drawing) {
    Resize(width, height);
}

void SoftwareFramebuffer::Resize(int width, int height) {
    width_ = std::max(1, std::min(width, 8192));
    height_ = std::max(1, std::min(height, 8192));
    recording_.reset();
    color_.assign(std::size_t(width_) * height_, kNeverCleared);
    depth_.assign(std::size_t(width_) * height_, 1.0f);
    std::lock_guard<std::mutex> lock(presentedMutex_);
    presented_.clear();
    presentedRecording_.reset();
}

void SoftwareFramebuffer::Clear(Rgba color, bool colorToo, bool depthToo) {
    if (colorToo && depthToo && drawing_ == Drawing::Deferred) {
        // Whatever was drawn before is gone: the frame starts as a recording of its clear colour. The storage
        // of an old recording nobody else holds is used again.
        std::shared_ptr<Recording> next;
        if (recording_ && recording_.use_count() == 1)
            next = std::move(recording_);
        else if (spare_)
            next = std::move(spare_);
        else
            next = std::make_shared<Recording>();
        next->clear = color;
        next->commands.clear();
        next->slots.clear();
        next->lastSlot = -1;
        next->presented = false;
        recording_ = std::move(next);
        return;
    }
    if (!colorToo && !depthToo) return;
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        command.kind = colorToo && depthToo ? Kind::ClearBoth : colorToo ? Kind::ClearColour : Kind::ClearDepth;
        command.clear = color;
        return;
    }
    ClearNow(color, colorToo, depthToo);
}

void SoftwareFramebuffer::ClearNow(Rgba color, bool colorToo, bool depthToo) {
    Materialise();
    if (colorToo) std::fill(color_.begin(), color_.end(), color);
    if (depthToo) std::fill(depth_.begin(), depth_.end(), 1.0f);
}

void SoftwareFramebuffer::Plot(int x, int y, float z, Rgba src, const States& states) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // A fully see-through texel of a blended draw leaves the pixel alone, depth included (the alpha test
    // the engine draws its interface with): a clear corner of a picture must not hide what is drawn later
    // behind it.
    const std::size_t i = std::size_t(y) * width_ + x;
    if (states.blend && src.a == 0) return;
    if (states.depth) {
        if (!(z <= depth_[i])) return;
        depth_[i] = z;
    }
    if (states.blend)
        BlendOver(color_[i], src);
    else
        color_[i] = src;
    ++pixelsDrawn_;
}

namespace {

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
inline Rgba TexelAt(const SoftwareFramebuffer::Texels& t, int x, int y) {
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
    SoftwareFramebuffer::Texels t;
    float width = 0, height = 0; // 0 without texels: every lookup is the full one (white)

    explicit TexelFetch(const SoftwareFramebuffer::Texels& view) : t(view) {
        if (t.data) {
            width = float(t.width);
            height = float(t.height);
        }
    }
    Rgba operator()(float u, float v) const {
        const float fu = u * width, fv = v * height;
        if (fu >= 0.0f && fu < width && fv >= 0.0f && fv < height) return TexelAt(t, int(fu), int(fv));
        return SoftwareFramebuffer::Sample(t, u, v);
    }
};

} // namespace

Rgba SoftwareFramebuffer::Sample(const Texels& t, float u, float v) {
    if (!t.data || !t.width || !t.height) return Rgba{255, 255, 255, 255};
    if (!std::isfinite(u) || !std::isfinite(v)) return Rgba{};
    // Clamped before the conversion: a coordinate far outside the texture takes its edge texel.
    const int x = std::clamp(int(std::floor(std::clamp(u * t.width, -1.0f, float(t.width)))), 0, int(t.width) - 1);
    const int y = std::clamp(int(std::floor(std::clamp(v * t.height, -1.0f, float(t.height)))), 0, int(t.height) - 1);
    return TexelAt(t, x, y);
}

std::int32_t SoftwareFramebuffer::Recording::Slot(const Texels& view) {
    auto same = [&view](const TexelSlot& s) {
        // A slot whose texels were copied no longer stands for the texture's own (view.data is its copy).
        return s.source == view.data && (view.data || !s.view.data) && s.view.width == view.width &&
               s.view.height == view.height && s.view.pitch == view.pitch && s.view.argb8888 == view.argb8888;
    };
    if (lastSlot >= 0 && same(slots[std::size_t(lastSlot)])) return lastSlot;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (same(slots[i])) return lastSlot = std::int32_t(i);
    TexelSlot slot;
    slot.view = view;
    slot.source = view.data;
    slots.push_back(std::move(slot));
    return lastSlot = std::int32_t(slots.size() - 1);
}

SoftwareFramebuffer::Recording* SoftwareFramebuffer::Recorder() {
    if (!recording_) return nullptr;
    if (recording_->presented) { // the frame on the screen is drawn on: it takes no more draws
        Materialise();
        return nullptr;
    }
    return recording_.get();
}

void SoftwareFramebuffer::DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                       const engine::PrimVertex& c, const Sampler* sampler, const States& states) {
    Materialise();
    Rasterise(a, b, c, [sampler](float u, float v) { return (*sampler)(u, v); }, sampler && *sampler, states);
}

void SoftwareFramebuffer::DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                       const engine::PrimVertex& c, const Texels* texels, const States& states) {
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        command.v[0] = a;
        command.v[1] = b;
        command.v[2] = c;
        command.states = states;
        command.kind = Kind::Triangle;
        command.slot = texels ? recording->Slot(*texels) : -1;
        return;
    }
    DrawTriangleNow(a, b, c, texels, states);
}

void SoftwareFramebuffer::DrawQuad(const engine::PrimQuad& quad, const Texels* texels, const States& states) {
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        std::copy(std::begin(quad.verts), std::end(quad.verts), command.v);
        command.states = states;
        command.kind = Kind::Quad;
        command.slot = texels ? recording->Slot(*texels) : -1;
        return;
    }
    DrawTriangleNow(quad.verts[0], quad.verts[1], quad.verts[2], texels, states);
    DrawTriangleNow(quad.verts[0], quad.verts[2], quad.verts[3], texels, states);
}

void SoftwareFramebuffer::DrawLine(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states) {
    if (Recording* recording = Recorder()) {
        Command& command = recording->commands.emplace_back();
        command.v[0] = a;
        command.v[1] = b;
        command.states = states;
        command.kind = Kind::Line;
        return;
    }
    DrawLineNow(a, b, states);
}

void SoftwareFramebuffer::DrawTriangleNow(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                          const engine::PrimVertex& c, const Texels* texels, const States& states) {
    const TexelFetch fetch(texels ? *texels : Texels{});
    Rasterise(a, b, c, fetch, texels != nullptr, states);
}

void SoftwareFramebuffer::Replay(const Recording& recording) {
    for (const Command& command : recording.commands) {
        const Texels* texels = command.slot < 0 ? nullptr : &recording.slots[std::size_t(command.slot)].view;
        const engine::PrimVertex* v = command.v;
        switch (command.kind) {
            case Kind::Triangle:
                DrawTriangleNow(v[0], v[1], v[2], texels, command.states);
                break;
            case Kind::Quad:
                DrawTriangleNow(v[0], v[1], v[2], texels, command.states);
                DrawTriangleNow(v[0], v[2], v[3], texels, command.states);
                break;
            case Kind::Line:
                DrawLineNow(v[0], v[1], command.states);
                break;
            case Kind::ClearColour:
            case Kind::ClearDepth:
            case Kind::ClearBoth:
                ClearNow(command.clear, command.kind != Kind::ClearDepth, command.kind != Kind::ClearColour);
                break;
        }
    }
}

void SoftwareFramebuffer::Materialise() const {
    if (!recording_) return;
    // Reading pixels does not change what the framebuffer shows; no framebuffer is ever defined const.
    auto& self = const_cast<SoftwareFramebuffer&>(*this);
    const std::shared_ptr<Recording> recording = std::move(self.recording_);
    std::fill(self.color_.begin(), self.color_.end(), recording->clear);
    std::fill(self.depth_.begin(), self.depth_.end(), 1.0f);
    self.Replay(*recording);
    if (recording->presented) { // the presented frame is these pixels too: it need not be rasterised again
        std::lock_guard<std::mutex> lock(presentedMutex_);
        if (presentedRecording_ == recording) {
            presented_ = color_;
            presentedRecording_.reset();
        }
    }
}

void SoftwareFramebuffer::Flush() const {
    Materialise();
}

std::size_t SoftwareFramebuffer::Recorded() const {
    return recording_ ? recording_->commands.size() : 0;
}

std::vector<Rgba> SoftwareFramebuffer::Rasterised(const Recording& recording, int width, int height) {
    SoftwareFramebuffer frame(width, height, Drawing::Immediate);
    frame.Clear(recording.clear, true, true);
    frame.Replay(recording);
    return std::move(frame.color_);
}

void SoftwareFramebuffer::KeepCopies(Recording& recording, const std::uint8_t* texels,
                                     std::shared_ptr<const std::vector<std::uint8_t>>& copy) {
    for (TexelSlot& slot : recording.slots) {
        if (slot.source != texels) continue;
        const std::size_t bytes = std::size_t(slot.view.pitch) * slot.view.height;
        if (!copy || copy->size() != bytes) copy = std::make_shared<const std::vector<std::uint8_t>>(texels, texels + bytes);
        slot.copy = copy;
        slot.view.data = copy->data();
        slot.source = nullptr;
    }
}

void SoftwareFramebuffer::TexelsChanging(const std::uint8_t* texels) {
    if (!texels) return;
    std::lock_guard<std::mutex> lock(presentedMutex_); // the presented recording may be read on another thread
    std::shared_ptr<const std::vector<std::uint8_t>> copy;
    if (recording_) KeepCopies(*recording_, texels, copy);
    if (presentedRecording_ && presentedRecording_ != recording_) KeepCopies(*presentedRecording_, texels, copy);
}

const std::uint8_t (&SoftwareFramebuffer::ModulateTables(Rgba colour))[4][256] {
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
void SoftwareFramebuffer::Rasterise(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                    const engine::PrimVertex& c, const SampleFn& sample, bool textured,
                                    const States& states) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle without area (a quad of no width or height) draws nothing, in either fill.
    if (!std::isfinite(area) || std::fabs(area) < 1e-12f) return;
    if (states.wire) {
        DrawLineNow(a, b, states);
        DrawLineNow(b, c, states);
        DrawLineNow(c, a, states);
        return;
    }
    // One winding for the fill rule.
    if (area < 0)
        Fill(a, c, b, sample, textured, states);
    else
        Fill(a, b, c, sample, textured, states);
}

template <class SampleFn>
void SoftwareFramebuffer::Fill(const engine::PrimVertex& a, const engine::PrimVertex& b, const engine::PrimVertex& c,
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
void SoftwareFramebuffer::FillRows(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                   const engine::PrimVertex& c, const SampleFn& sample, bool textured,
                                   const States& states) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width_ - 1, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height_ - 1, int(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    const Edge e0(b, c), e1(c, a), e2(a, b);

    // Values are interpolated from the first vertex, so three equal values stay exactly that value (a flat
    // depth never rounds past the cleared depth): a value equal at the corners is not interpolated at all.
    const bool flatZ = std::isfinite(a.z) && a.z == b.z && a.z == c.z;
    const bool flatColor = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
                           a.a == b.a && a.a == c.a;
    const bool useTexture = textured && states.modulate; // without modulation the texture is not read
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

    Rgba* const colors = color_.data();
    float* const depths = depth_.data();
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
        const std::size_t row = std::size_t(y) * width_;
        if (!perPixel) {
            if (!DepthTest && (!Blend || flat.a == 255)) { // an opaque span: the colour itself
                std::fill(colors + row + lo, colors + row + hi + 1, flat);
                drawn += std::uint64_t(hi - lo + 1);
            } else {
                for (int x = lo; x <= hi; ++x) put(row + x, a.z, flat);
            }
            continue;
        }
        for (int x = lo; x <= hi; ++x) {
            const float px = float(x);
            const float w0 = e0.At(r0, px), w1 = e1.At(r1, px), w2 = e2.At(r2, px);
            const float sum = w0 + w1 + w2;
            const float l1 = sum > 0 ? w1 / sum : 0.0f, l2 = sum > 0 ? w2 / sum : 0.0f;
            const float z = flatZ ? a.z : a.z + l1 * dz1 + l2 * dz2;
            // A pixel the depth test rejects is left as it is whatever its colour: not worked out at all.
            if (DepthTest && !(z <= depths[row + x])) continue;
            Rgba src = flat;
            if (modulate) {
                const Rgba t = sample(a.u + l1 * du1 + l2 * du2, a.v + l1 * dv1 + l2 * dv2);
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
                    const Rgba t = sample(a.u + l1 * du1 + l2 * du2, a.v + l1 * dv1 + l2 * dv2);
                    r = r * t.r / 255.0f;
                    g = g * t.g / 255.0f;
                    bl = bl * t.b / 255.0f;
                    al = al * t.a / 255.0f;
                }
                src = Rgba{Clamp8(r), Clamp8(g), Clamp8(bl), Clamp8(al)};
            }
            put(row + x, z, src);
        }
    }
    pixelsDrawn_ += drawn;
}

// Every pixel of the bounding box tested on its own: for triangles whose corners lie so far out that a
// row's edge values could overflow.
template <class SampleFn>
void SoftwareFramebuffer::FillEachPixel(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                        const engine::PrimVertex& c, const SampleFn& sample, bool textured,
                                        const States& states) {
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = int(std::max(0.0f, std::floor(minX)));
    const int x1 = int(std::min(float(width_ - 1), std::ceil(maxX)));
    const int y0 = int(std::max(0.0f, std::floor(minY)));
    const int y1 = int(std::min(float(height_ - 1), std::ceil(maxY)));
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

void SoftwareFramebuffer::DrawLineNow(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                      const States& states) {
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

Rgba SoftwareFramebuffer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
    Materialise();
    return color_[std::size_t(y) * width_ + x];
}

const Rgba* SoftwareFramebuffer::Pixels() const {
    Materialise();
    return color_.data();
}

float SoftwareFramebuffer::Depth(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1.0f;
    Materialise();
    return depth_[std::size_t(y) * width_ + x];
}

std::uint64_t SoftwareFramebuffer::PixelsDrawn() const {
    Materialise();
    return pixelsDrawn_;
}

bool SoftwareFramebuffer::SavePng(const std::string& path) const {
    Materialise();
    return WritePng(path, color_, width_, height_);
}

void SoftwareFramebuffer::Present() {
    std::lock_guard<std::mutex> lock(presentedMutex_);
    std::shared_ptr<Recording> previous = std::move(presentedRecording_);
    presentedWidth_ = width_;
    presentedHeight_ = height_;
    if (recording_) { // the recorded frame is kept as it is: rasterised only if someone saves it
        recording_->presented = true;
        presentedRecording_ = recording_;
        presented_.clear();
    } else {
        presented_ = color_;
    }
    if (previous && previous.use_count() == 1) spare_ = std::move(previous);
}

bool SoftwareFramebuffer::SavePresentedPng(const std::string& path) const {
    {
        std::lock_guard<std::mutex> lock(presentedMutex_);
        if (presentedRecording_) {
            presented_ = Rasterised(*presentedRecording_, presentedWidth_, presentedHeight_);
            presentedRecording_.reset();
        }
        if (!presented_.empty()) return WritePng(path, presented_, presentedWidth_, presentedHeight_);
    }
    return SavePng(path); // nothing presented yet: the framebuffer itself
}

bool SoftwareFramebuffer::WritePng(const std::string& path, const std::vector<Rgba>& pixels, int width, int height) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
    if (!bitmap) return false;
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y); // FreeImage rows are bottom-up
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[std::size_t(y) * width + x];
            row[x * 4 + FI_RGBA_RED] = p.r;
            row[x * 4 + FI_RGBA_GREEN] = p.g;
            row[x * 4 + FI_RGBA_BLUE] = p.b;
            row[x * 4 + FI_RGBA_ALPHA] = p.a;
        }
    }
    const bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT) != 0;
    FreeImage_Unload(bitmap);
    return ok;
}

} // namespace host
