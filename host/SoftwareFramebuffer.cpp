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
}

void SoftwareFramebuffer::Clear(Rgba color, bool colorToo, bool depthToo) {
    if (colorToo) std::fill(color_.begin(), color_.end(), color);
    if (depthToo) std::fill(depth_.begin(), depth_.end(), 1.0f);
}

void SoftwareFramebuffer::Plot(int x, int y, float z, Rgba src, const States& states) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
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
    if (states.wire) {
        DrawLine(a, b, states);
        DrawLine(b, c, states);
        DrawLine(c, a, states);
        return;
    }
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!std::isfinite(area) || std::fabs(area) < 1e-12f) return;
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
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = (c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x);
            const float w1 = (a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x);
            const float w2 = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            const float inv = 1.0f / std::fabs(area);
            const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            const float z = l0 * a.z + l1 * b.z + l2 * c.z;
            auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) {
                return float(ca) * l0 + float(cb) * l1 + float(cc) * l2;
            };
            float r = mix(a.r, b.r, c.r), g = mix(a.g, b.g, c.g), bl = mix(a.b, b.b, c.b), al = mix(a.a, b.a, c.a);
            if (sampler && *sampler) {
                const Rgba t = (*sampler)(l0 * a.u + l1 * b.u + l2 * c.u, l0 * a.v + l1 * b.v + l2 * c.v);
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
    FIBITMAP* bitmap = FreeImage_Allocate(width_, height_, 32);
    if (!bitmap) return false;
    for (int y = 0; y < height_; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, height_ - 1 - y); // FreeImage rows are bottom-up
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = color_[std::size_t(y) * width_ + x];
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
