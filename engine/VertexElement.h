// Vertex layouts handed to the engine with an effect shader: the Direct3D 9 vertex-element record
// (8 bytes) and the type and usage codes it uses.
#pragma once

#include <cstdint>

namespace engine {

struct VertexElement {
    std::uint16_t stream;
    std::uint16_t offset;
    std::uint8_t type;
    std::uint8_t method;
    std::uint8_t usage;
    std::uint8_t usageIndex;
};
static_assert(sizeof(VertexElement) == 8, "a vertex element is 8 bytes");

// Element types.
constexpr std::uint8_t kDeclFloat2 = 1;
constexpr std::uint8_t kDeclFloat3 = 2;
constexpr std::uint8_t kDeclFloat4 = 3;
constexpr std::uint8_t kDeclColor = 4; // D3DCOLOR
constexpr std::uint8_t kDeclUByte4 = 5;
constexpr std::uint8_t kDeclUnused = 17; // the end marker's type

// Element usages.
constexpr std::uint8_t kUsagePosition = 0;
constexpr std::uint8_t kUsageBlendWeight = 1;
constexpr std::uint8_t kUsageBlendIndices = 2;
constexpr std::uint8_t kUsageNormal = 3;
constexpr std::uint8_t kUsageTexCoord = 5;
constexpr std::uint8_t kUsageTangent = 6;
constexpr std::uint8_t kUsageBinormal = 7;
constexpr std::uint8_t kUsageColor = 10;

// The element that ends every layout.
constexpr VertexElement kDeclEnd{0xFF, 0, kDeclUnused, 0, 0, 0};

// Shader versions as the device reports them: 0xFFFE (vertex) or 0xFFFF (pixel) above major and minor.
constexpr std::uint32_t VertexShaderVersion(std::uint32_t major, std::uint32_t minor) {
    return 0xFFFE0000u | (major << 8) | minor;
}
constexpr std::uint32_t PixelShaderVersion(std::uint32_t major, std::uint32_t minor) {
    return 0xFFFF0000u | (major << 8) | minor;
}

} // namespace engine
