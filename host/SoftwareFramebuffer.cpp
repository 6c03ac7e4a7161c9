#include "host/SoftwareFramebuffer.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>

namespace host {

SoftwareFramebuffer::SoftwareFramebuffer(int width, int height) {
    Resize(width, height);
}

void SoftwareFramebuffer::Resize(int width, int height) {
    width_ = std::max(1, std::min(width, 8192));
    height_ = std::max(1, std::min(height, 8192));
    color_.assign(std::size_t(width_) * height_, kNeverCleared);
    depth_.assign(std::size_t(width_) * height_, 1.0f);
    std::lock_guard<std::mutex> lock(presentedMutex_);
    presented_.clear();
}

void SoftwareFramebuffer::Clear(Rgba color, bool colorToo, bool depthToo) {
    if (colorToo) std::fill(color_.begin(), color_.end(), color);
    if (depthToo) std::fill(depth_.begin(), depth_.end(), 1.0f);
}

void SoftwareFramebuffer::Plot(int x, int y, float z, Rgba src, const States& states) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // A fully see-through texel of a blended draw leaves the pixel alone, depth included (the alpha test
    // the engine draws its interface with): a clear corner of a picture must not hide what is drawn later
    // behind it.
    if (states.blend && src.a == 0) return;
    const std::size_t i = std::size_t(y) * width_ + x;
    if (states.depth) {
        if (!(z <= depth_[i])) return;
        depth_[i] = z;
    }
    Rgba& dst = color_[i];
    if (states.blend) {
        const unsigned a = src.a;
        dst.r = std::uint8_t((src.r * a + dst.r * (255 - a) + 127) / 255);
        dst.g = std::uint8_t((src.g * a + dst.g * (255 - a) + 127) / 255);
        dst.b = std::uint8_t((src.b * a + dst.b * (255 - a) + 127) / 255);
        dst.a = 255;
    } else {
        dst = src;
    }
    ++pixelsDrawn_;
}

void SoftwareFramebuffer::DrawTriangle(const engine::PrimVertex& a, const engine::PrimVertex& b,
                                       const engine::PrimVertex& c, const Sampler* sampler, const States& states) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle without area (a quad of no width or height) draws nothing, in either fill.
    if (!std::isfinite(area) || std::fabs(area) < 1e-12f) return;
    if (states.wire) {
        DrawLine(a, b, states);
        DrawLine(b, c, states);
        DrawLine(c, a, states);
        return;
    }
    if (area < 0) {
        // One winding for the fill rule below.
        DrawTriangle(a, c, b, sampler, states);
        return;
    }
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width_ - 1, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height_ - 1, int(std::ceil(maxY)));
    // A pixel centre exactly on an edge belongs to one triangle only: the edge's owner is fixed by
    // the edge's direction, so two triangles sharing it never both draw it.
    auto owns = [](const engine::PrimVertex& p, const engine::PrimVertex& q) {
        const float dy = q.y - p.y, dx = q.x - p.x;
        return dy < 0 || (dy == 0 && dx > 0);
    };
    const bool own0 = owns(b, c), own1 = owns(c, a), own2 = owns(a, b);
    // The edge function of p -> q, always computed from the same endpoint of the edge: two triangles
    // sharing an edge get exactly opposite values, so no pixel along it is lost to rounding.
    auto edge = [](const engine::PrimVertex& p, const engine::PrimVertex& q, float px, float py) {
        const bool swap = q.y < p.y || (q.y == p.y && q.x < p.x);
        const engine::PrimVertex& s = swap ? q : p;
        const engine::PrimVertex& e = swap ? p : q;
        const float w = (e.x - s.x) * (py - s.y) - (e.y - s.y) * (px - s.x);
        return swap ? -w : w;
    };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Pixel centres lie on whole coordinates, as the engine's device has them: a texel centre
            // given as (texel + 0.5) / size is met exactly.
            const float px = float(x), py = float(y);
            const float w0 = edge(b, c, px, py);
            const float w1 = edge(c, a, px, py);
            const float w2 = edge(a, b, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            // Values are interpolated from the first vertex, so three equal values stay exactly that
            // value (a flat depth never rounds past the cleared depth).
            const float sum = w0 + w1 + w2;
            const float l1 = sum > 0 ? w1 / sum : 0.0f, l2 = sum > 0 ? w2 / sum : 0.0f;
            auto lerp = [&](float va, float vb, float vc) { return va + l1 * (vb - va) + l2 * (vc - va); };
            const float z = lerp(a.z, b.z, c.z);
            auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) { return lerp(ca, cb, cc); };
            float r = mix(a.r, b.r, c.r), g = mix(a.g, b.g, c.g), bl = mix(a.b, b.b, c.b), al = mix(a.a, b.a, c.a);
            if (sampler && *sampler) {
                const Rgba t = (*sampler)(lerp(a.u, b.u, c.u), lerp(a.v, b.v, c.v));
                if (states.modulate) {
                    r = r * t.r / 255.0f;
                    g = g * t.g / 255.0f;
                    bl = bl * t.b / 255.0f;
                    al = al * t.a / 255.0f;
                }
            }
            auto clamp8 = [](float v) { return std::uint8_t(std::min(255.0f, std::max(0.0f, v + 0.5f))); };
            Plot(x, y, z, Rgba{clamp8(r), clamp8(g), clamp8(bl), clamp8(al)}, states);
        }
    }
}

void SoftwareFramebuffer::DrawLine(const engine::PrimVertex& a, const engine::PrimVertex& b, const States& states) {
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
    return color_[std::size_t(y) * width_ + x];
}

float SoftwareFramebuffer::Depth(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1.0f;
    return depth_[std::size_t(y) * width_ + x];
}

bool SoftwareFramebuffer::SavePng(const std::string& path) const {
    return WritePng(path, color_, width_, height_);
}

void SoftwareFramebuffer::Present() {
    std::lock_guard<std::mutex> lock(presentedMutex_);
    presented_ = color_;
    presentedWidth_ = width_;
    presentedHeight_ = height_;
}

bool SoftwareFramebuffer::SavePresentedPng(const std::string& path) const {
    std::lock_guard<std::mutex> lock(presentedMutex_);
    if (presented_.empty()) return WritePng(path, color_, width_, height_);
    return WritePng(path, presented_, presentedWidth_, presentedHeight_);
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
