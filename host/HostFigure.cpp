#include "host/HostFigure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/ILTDrawPrim.h"
#include "host/EngineHost.h"
#include "host/SoftwareFramebuffer.h"

namespace host {

namespace {

// A part of a figure: its box in the figure's own units (x across, -0.5 to 0.5 of the width; y up, -0.5 at
// the bottom to 0.5 at the top, of the height), whether it is the ellipse in that box or the box itself, and
// how light it is against the body.
struct Part {
    float x0, x1, y0, y1;
    float shade; // below 1 darker, above 1 towards white
    bool round = false;
};

// A person: legs, arms, body, then the head, drawn in this order.
constexpr Part kPerson[] = {
    {-0.34f, -0.06f, -0.50f, -0.04f, 0.6f}, {0.06f, 0.34f, -0.50f, -0.04f, 0.6f},
    {-0.50f, -0.36f, -0.02f, 0.28f, 0.8f},  {0.36f, 0.50f, -0.02f, 0.28f, 0.8f},
    {-0.32f, 0.32f, -0.08f, 0.30f, 1.0f},   {-0.26f, 0.26f, 0.32f, 0.50f, 1.6f},
};

// A beast seen from its side, head to the left: tail, the far legs, the body, the near legs, ears, head, eye.
constexpr Part kBeast[] = {
    {0.30f, 0.50f, 0.04f, 0.16f, 0.7f},          {-0.22f, -0.12f, -0.50f, -0.05f, 0.5f},
    {0.20f, 0.30f, -0.50f, -0.05f, 0.5f},        {-0.38f, 0.38f, -0.24f, 0.22f, 1.0f, true},
    {-0.32f, -0.22f, -0.50f, -0.05f, 0.7f},      {0.08f, 0.18f, -0.50f, -0.05f, 0.7f},
    {-0.44f, -0.38f, 0.28f, 0.50f, 0.8f},        {-0.30f, -0.24f, 0.28f, 0.50f, 0.8f},
    {-0.50f, -0.18f, -0.02f, 0.40f, 1.3f, true}, {-0.42f, -0.37f, 0.16f, 0.24f, 0.25f},
};

// A round treasure on a handle: the handle, the rim, the face and a gleam on it.
constexpr Part kTreasure[] = {
    {-0.08f, 0.08f, -0.50f, -0.12f, 0.6f},
    {-0.50f, 0.50f, -0.24f, 0.50f, 0.75f, true},
    {-0.40f, 0.40f, -0.16f, 0.42f, 1.5f, true},
    {-0.26f, -0.08f, 0.20f, 0.32f, 1.9f, true},
};

struct Outline {
    float width, height;
    const Part* parts;
    std::size_t count;
};

Outline OutlineOf(HostFigure::Shape shape) {
    switch (shape) {
    case HostFigure::Shape::kBeast:
        return {HostFigure::kBeastWidth, HostFigure::kBeastHeight, kBeast, std::size(kBeast)};
    case HostFigure::Shape::kTreasure:
        return {HostFigure::kTreasureWidth, HostFigure::kHeight, kTreasure, std::size(kTreasure)};
    case HostFigure::Shape::kPerson:
        break;
    }
    return {HostFigure::kWidth, HostFigure::kHeight, kPerson, std::size(kPerson)};
}

// The lower-case name of the folder a file lies in (empty for none).
std::string FolderOf(const std::string& fileName) {
    const std::size_t end = fileName.find_last_of("\\/");
    if (end == std::string::npos) return std::string();
    const std::size_t before = end == 0 ? std::string::npos : fileName.find_last_of("\\/", end - 1);
    std::string folder = fileName.substr(before == std::string::npos ? 0 : before + 1,
                                         end - (before == std::string::npos ? 0 : before + 1));
    for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folder;
}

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

HostFigure::Shape HostFigure::ShapeOf(const std::string& fileName) {
    const std::string folder = FolderOf(fileName);
    if (folder == "pet") return Shape::kBeast;
    if (folder == "trump") return Shape::kTreasure;
    return Shape::kPerson;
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
    const Outline outline = OutlineOf(ShapeOf(object.fileName));
    const float width = outline.width * object.scale.x * unitsX, height = outline.height * object.scale.y * unitsY;
    if (!(width > 0) || !(height > 0)) return false;
    const Rgba body = Colour(object.fileName);
    SoftwareFramebuffer::States states;
    states.depth = false;
    states.modulate = false;
    bool seen = false;
    for (std::size_t i = 0; i < outline.count; ++i) {
        const Part& part = outline.parts[i];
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
        if (part.round) {
            // The ellipse as a fan of kSides triangles round its middle.
            constexpr int kSides = 24;
            const float cx = (left + right) / 2, cy = (top + bottom) / 2;
            const float rx = (right - left) / 2, ry = (bottom - top) / 2;
            const auto middle = corner(cx, cy);
            for (int side = 0; side < kSides; ++side) {
                const float a0 = 6.2831853f * float(side) / kSides, a1 = 6.2831853f * float(side + 1) / kSides;
                frame.DrawTriangle(middle, corner(cx + rx * std::cos(a0), cy + ry * std::sin(a0)),
                                   corner(cx + rx * std::cos(a1), cy + ry * std::sin(a1)), nullptr, states);
            }
            continue;
        }
        const auto a = corner(left, top), b = corner(right, top), c = corner(right, bottom), d = corner(left, bottom);
        frame.DrawTriangle(a, b, c, nullptr, states);
        frame.DrawTriangle(a, c, d, nullptr, states);
    }
    return seen;
}

} // namespace host
