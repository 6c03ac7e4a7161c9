// Plain records shared by the engine interfaces.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTResult.h"

namespace engine {

struct LTVector {
    float x = 0, y = 0, z = 0;
};

struct LTRotation {
    float x = 0, y = 0, z = 0, w = 1;
};

struct LTRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct LTRGBColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

using HTEXTURE = std::uint32_t;      // texture handle, 0 = none
using HCONSOLEVAR = std::uint32_t;   // console variable handle, 0 = none
using HRENDERTARGET = std::uint32_t; // render target handle, 0 = none
using HSURFACE = std::uint32_t;      // drawing surface, kScreenSurface = the screen
constexpr HSURFACE kScreenSurface = 0;

// Display mode the shell reads and may change at start-up (three consecutive 32-bit fields first).
struct RenderMode {
    std::int32_t width = 1024;
    std::int32_t height = 768;
    std::int32_t bitDepth = 32;
    std::int32_t windowed = 1;
};

// ClearFrame flags.
constexpr std::uint32_t kClearScreen = 1;
constexpr std::uint32_t kClearDepth = 2;

// Engine information record: the caller zero-fills it and sets its first 32-bit word to its size.
constexpr std::size_t kEngineInfoSize = 176;
constexpr std::size_t kEngineInfoVersionOffset = 16;
constexpr std::uint32_t kEngineVersion = 20100910;

// Start-game request: request type at byte 0, world name at bytes 4..103, a flag at 416.
constexpr std::size_t kStartGameRequestSize = 4540;

// Handler of a console command: the words after the command name.
using ConsoleProgramFn = void (*)(int argc, char** argv);

// A byte stream over a resource file.
class ILTStream {
public:
    virtual LTRESULT Read(void* out, std::uint32_t bytes) = 0;
    virtual LTRESULT GetLen(std::uint32_t* length) = 0;
    virtual LTRESULT GetPos(std::uint32_t* position) = 0;
    virtual LTRESULT SeekTo(std::uint32_t position) = 0;
    virtual void Release() = 0;

protected:
    virtual ~ILTStream() = default;
};

// Filters of a ray query, called by the engine for each candidate the ray meets: true = it can be
// hit, false = the ray passes through it. The surface filter gets the candidate and its surface.
using RayObjectFilterFn = bool (*)(HOBJECT object);
using RaySurfaceFilterFn = bool (*)(std::uint32_t object, std::uint32_t surface);

// Ray query of ILTClient::TraceRay.
struct RayQuery {
    LTVector from;
    LTVector to;
    LTVector direction;
    std::uint32_t flags = 0;
    std::uint32_t objectFilter = 0;
    std::uint32_t secondFilter = 0;
    std::uint32_t thirdFilter = 0;
    void* userData = nullptr;
    // Null filters accept every candidate.
    RayObjectFilterFn objectFilterFn = nullptr;
    RayObjectFilterFn secondFilterFn = nullptr;
    RaySurfaceFilterFn surfaceFilterFn = nullptr;
};

struct RayHit {
    LTVector point;
    LTVector normal;
    HOBJECT object = kNullObject;
    float planeDistance = 0; // of the hit plane: normal . point
    // The polygon the ray hit, as the engine's two indices (both -1: no polygon).
    std::int32_t polygon[2] = {-1, -1};
};

// Frames of a sprite object's animations (ILTClient::GetSpriteControl).
class ILTSpriteControl {
public:
    virtual std::uint32_t AnimationCount() = 0;
    virtual std::uint32_t FrameCount(std::uint32_t animation) = 0;
    virtual std::uint32_t AnimationLength(std::uint32_t animation) = 0; // milliseconds
    virtual HTEXTURE FrameTexture(std::uint32_t animation, std::uint32_t frame) = 0;

protected:
    virtual ~ILTSpriteControl() = default;
};

} // namespace engine
