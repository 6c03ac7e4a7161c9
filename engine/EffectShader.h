// The effect shader the engine hands to the shell's effect-shader callback while it draws an object,
// and the render context that gives the current matrices. Parameters are set by name.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

namespace engine {

struct LTMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct LTVector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

constexpr std::uint32_t kTechniqueNameBytes = 132;

// Matrix kinds of EffectRenderContext::GetMatrix.
constexpr std::uint32_t kMatrixWorld = 0;
constexpr std::uint32_t kMatrixView = 4;
constexpr std::uint32_t kMatrixViewProj = 6;

class EffectShader {
public:
    explicit EffectShader(std::uint32_t id = 0) : effectShaderId(id) {}
    virtual LTRESULT SetMatrixA(const char* name, const LTMatrix& matrix) = 0;
    virtual LTRESULT SetMatrixB(const char* name, const LTMatrix& matrix) = 0;
    virtual LTRESULT SetVector(const char* name, const LTVector4& value) = 0;
    virtual LTRESULT SetFloat(const char* name, float value) = 0;
    virtual LTRESULT SetTexture(const char* name, HTEXTURE texture) = 0;
    virtual LTRESULT SetRenderTarget(const char* name, HRENDERTARGET target) = 0;
    virtual LTRESULT SetTechnique(const char* name) = 0;
    virtual LTRESULT SetSourceTexture(const char* name, std::uint32_t source) = 0;
    // Colour as 0xAARRGGBB.
    virtual LTRESULT SetColour(const char* name, std::uint32_t argb) = 0;
    // Writes the name of the shader's first technique the device can run into name (at most
    // kTechniqueNameBytes bytes with the terminating zero); LT_OK when there is one.
    virtual LTRESULT FindFirstValidTechnique(char* name) { return LT_UNSUPPORTED; }

    // The shader's id (the first field after the operations table).
    std::uint32_t effectShaderId;

protected:
    virtual ~EffectShader() = default;
};

class EffectRenderContext {
public:
    // kind: kMatrixWorld, kMatrixView or kMatrixViewProj; flag 0, or 1 in the full-screen passes; false
    // when the context has no such matrix.
    virtual bool GetMatrix(std::uint32_t kind, std::uint32_t flag, LTMatrix* out) = 0;

protected:
    virtual ~EffectRenderContext() = default;
};

} // namespace engine
