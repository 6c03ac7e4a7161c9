#include "host/HostFigure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/ILTDrawPrim.h"
#include "host/EngineHost.h"
#include "host/SoftwareFramebuffer.h"

namespace host {

namespace {

// A part of the figure: its rectangle in the figure's own units (x across, -0.5 to 0.5 of the width; y up,
// -0.5 at the feet to 0.5 at the top of the head, of the height) and how light it is against the body.
struct Part {
    float x0, x1, y0, y1;
    float shade; // below 1 darker, above 1 towards white
};

// Legs, arms, body, then the head, drawn in this order.
constexpr Part kParts[] = {
    {-0.34f, -0.06f, -0.50f, -0.04f, 0.6f}, {0.06f, 0.34f, -0.50f, -0.04f, 0.6f},
    {-0.50f, -0.36f, -0.02f, 0.28f, 0.8f},  {0.36f, 0.50f, -0.02f, 0.28f, 0.8f},
    {-0.32f, 0.32f, -0.08f, 0.30f, 1.0f},   {-0.26f, 0.26f, 0.32f, 0.50f, 1.6f},
};

std::uint8_t Shade(std::uint8_t channel, float shade) {
    const float c = float(channel);
    const float v = shade <= 1.0f ? c * shade : c + (255.0f - c) * (shade - 1.0f);
    return std::uint8_t(std::clamp(v, 0.0f, 255.0f));
}

} // namespace

bool HostFigure::IsFigure(const HostObject& object) {
    return object.type == 1 && !object.marker && !object.fileName.empty();
}

void HostFigure::GiveSockets(HostObject& object) {
    for (const auto& socket : object.sockets)
        if (socket.first == kCameraSocket) return;
    object.sockets.emplace_back(kCameraSocket, engine::LTVector{0, 0, -kCameraDistance * object.scale.y});
}

Rgba HostFigure::Colour(const std::string& fileName) {
    std::size_t start = fileName.find_last_of("\\/");
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = fileName.find('.', start);
    if (end == std::string::npos) end = fileName.size();
    std::uint32_t hash = 2166136261u; // FNV-1a of the lower-case base name
    for (std::size_t i = start; i < end; ++i) {
        hash ^= std::uint8_t(std::tolower(static_cast<unsigned char>(fileName[i])));
        hash *= 16777619u;
    }
    // A hue of the hash, at a middle saturation and a bright value: never grey, never dark.
    const float hue = float(hash % 360u) / 60.0f;
    const float value = 0.85f, saturation = 0.55f;
    const float chroma = value * saturation;
    const float second = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (int(hue)) {
    case 0: r = chroma; g = second; break;
    case 1: r = second; g = chroma; break;
    case 2: g = chroma; b = second; break;
    case 3: g = second; b = chroma; break;
    case 4: r = second; b = chroma; break;
    default: r = chroma; b = second; break;
    }
    const float base = value - chroma;
    return Rgba{std::uint8_t((r + base) * 255), std::uint8_t((g + base) * 255), std::uint8_t((b + base) * 255), 255};
}

bool HostFigure::Draw(SoftwareFramebuffer& frame, const HostObject& object, float x, float y, float unitsX,
                      float unitsY, const float clip[4]) {
    const float width = kWidth * object.scale.x * unitsX, height = kHeight * object.scale.y * unitsY;
    if (!(width > 0) || !(height > 0)) return false;
    const Rgba body = Colour(object.fileName);
    SoftwareFramebuffer::States states;
    states.depth = false;
    states.modulate = false;
    bool seen = false;
    for (const Part& part : kParts) {
        const float left = x + part.x0 * width, right = x + part.x1 * width;
        const float top = y - part.y1 * height, bottom = y - part.y0 * height;
        seen = seen || (right > clip[0] && left < clip[2] && bottom > clip[1] && top < clip[3]);
        auto corner = [&](float px, float py) {
            engine::PrimVertex v;
            v.x = px;
            v.y = py;
            v.r = Shade(body.r, part.shade);
            v.g = Shade(body.g, part.shade);
            v.b = Shade(body.b, part.shade);
            v.a = 255;
            return v;
        };
        const auto a = corner(left, top), b = corner(right, top), c = corner(right, bottom), d = corner(left, bottom);
        frame.DrawTriangle(a, b, c, nullptr, states);
        frame.DrawTriangle(a, c, d, nullptr, states);
    }
    return seen;
}

} // namespace host
