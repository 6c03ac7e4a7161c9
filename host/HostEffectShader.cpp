/*
 * Keeps a shader's parameters as a history instead of applying them. The typed setters turn their
 * argument into floats or a handle and pass it to Record, which appends to params, so setting a
 * name twice leaves two entries in call order. Find searches that history from the end, while the
 * chosen technique is held apart as one string.
 */
#include "host/HostEffectShader.h"

#include <cstring>

namespace host {

namespace {
// Flattens row by row: i = 6 reads m[1][2].
std::vector<float> MatrixValues(const engine::LTMatrix& matrix) {
    std::vector<float> values(16);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = matrix.m[i / 4][i % 4];
    return values;
}
} // namespace

// A null name is stored as an empty one, since a std::string cannot be built from null.
void HostEffectShader::Record(const char* op, const char* name, std::vector<float> values, std::uint32_t handle) {
    params.push_back(HostShaderParam{op, name ? name : "", std::move(values), handle});
}

engine::LTRESULT HostEffectShader::SetMatrixA(const char* name, const engine::LTMatrix& matrix) {
    Record("matrix", name, MatrixValues(matrix));
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetMatrixB(const char* name, const engine::LTMatrix& matrix) {
    Record("matrix2", name, MatrixValues(matrix));
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetVector(const char* name, const engine::LTVector4& value) {
    Record("vector", name, {value.x, value.y, value.z, value.w});
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetFloat(const char* name, float value) {
    Record("float", name, {value});
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetTexture(const char* name, engine::HTEXTURE texture) {
    Record("texture", name, {}, texture);
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetRenderTarget(const char* name, engine::HRENDERTARGET target) {
    Record("target", name, {}, target);
    return engine::LT_OK;
}

// Replaces the last choice and leaves params alone, so Find and Names do not see it; null clears
// it.
engine::LTRESULT HostEffectShader::SetTechnique(const char* name) {
    technique = name ? name : "";
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetSourceTexture(const char* name, std::uint32_t source) {
    Record("source", name, {}, source);
    return engine::LT_OK;
}

engine::LTRESULT HostEffectShader::SetColour(const char* name, std::uint32_t argb) {
    Record("colour", name, {}, argb);
    return engine::LT_OK;
}

// The buffer must hold kTechniqueNameBytes. A name that leaves no room for its terminator fails,
// with the buffer untouched.
engine::LTRESULT HostEffectShader::FindFirstValidTechnique(char* name) {
    if (!name || techniques.empty() || techniques.front().size() >= engine::kTechniqueNameBytes)
        return engine::LT_NOTFOUND;
    std::memcpy(name, techniques.front().c_str(), techniques.front().size() + 1);
    return engine::LT_OK;
}

// The pointer goes into params, so a later Record can invalidate it.
const HostShaderParam* HostEffectShader::Find(const std::string& name) const {
    for (auto it = params.rbegin(); it != params.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> HostEffectShader::Names() const {
    std::vector<std::string> names;
    for (const auto& p : params) names.push_back(p.name);
    return names;
}

} // namespace host
