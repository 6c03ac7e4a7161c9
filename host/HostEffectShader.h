// An effect shader of the host: it draws nothing and records every parameter the module sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EffectShader.h"

namespace host {

// One parameter set: the operation ("float", "colour", "matrix", "matrix2", "texture", "target",
// "source", "vector", "backbuffer"), the name and the values (floats, or the handle / colour).
struct HostShaderParam {
    std::string op;
    std::string name;
    std::vector<float> values;
    std::uint32_t handle = 0;
};

class HostEffectShader : public engine::EffectShader {
public:
    explicit HostEffectShader(std::uint32_t id) : EffectShader(id) {}
    ~HostEffectShader() override = default;

    engine::LTRESULT SetMatrixA(const char* name, const engine::LTMatrix& matrix) override;
    engine::LTRESULT SetMatrixB(const char* name, const engine::LTMatrix& matrix) override;
    engine::LTRESULT SetVector(const char* name, const engine::LTVector4& value) override;
    engine::LTRESULT SetFloat(const char* name, float value) override;
    engine::LTRESULT SetTexture(const char* name, engine::HTEXTURE texture) override;
    engine::LTRESULT SetRenderTarget(const char* name, engine::HRENDERTARGET target) override;
    engine::LTRESULT SetTechnique(const char* name) override;
    engine::LTRESULT SetSourceTexture(const char* name, std::uint32_t source) override;
    engine::LTRESULT SetColour(const char* name, std::uint32_t argb) override;
    // The first of `techniques`; fails when there is none.
    engine::LTRESULT FindFirstValidTechnique(char* name) override;

    void Record(const char* op, const char* name, std::vector<float> values, std::uint32_t handle = 0);
    // The last value of a parameter by name, or null.
    const HostShaderParam* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

    std::vector<std::string> techniques{"Default"};
    std::string technique;
    std::vector<HostShaderParam> params;
};

} // namespace host
