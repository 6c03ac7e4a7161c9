// Engine textures: loaded from files (found by base name) or made by the module, mappable texel
// arrays.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTTypes.h"

namespace engine {

// Texel formats of MakeTexture.
enum TextureFormat : std::uint32_t {
    kTexARGB8888 = 1, // 32-bit 0xAARRGGBB per texel
    kTexARGB4444 = 2, // 16-bit: alpha in the top four bits, then red, green, blue
};

// Flags of MakeTexture.
constexpr std::uint32_t kTexRenderTarget = 1; // may be the target of ILTClient::BeginRenderToTexture

struct TextureInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t format = 0;
    std::uint32_t pitch = 0; // bytes per row
};

// One layer of ComposeTexture, 148 bytes, little-endian:
//   0..127  image file name, zero-terminated, found like LoadTextureFile ("" = a plain colour)
//   128     destination x, 132 y, 136 width, 140 height (signed 32-bit texels of the composed texture)
//   144     colour 0xAARRGGBB, multiplying the image's texels (the colour itself without an image)
// The image is stretched over the destination rectangle and blended over what lies below by alpha.
constexpr std::uint32_t kComposeLayerBytes = 148;
constexpr std::uint32_t kComposeLayerNameBytes = 128;

class ILTTexInterface : public IBase {
public:
    virtual LTRESULT LoadTextureFile(const char* fileName, HTEXTURE* texture) = 0;
    // A new texture of the given size and format; texels copies initial contents (rows of `pitch`
    // bytes; pitch 0 means tightly packed) or, when null, the texture starts as zeros.
    virtual LTRESULT MakeTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format, std::uint32_t flags,
                                 const void* texels, std::uint32_t pitch, HTEXTURE* texture) = 0;
    virtual LTRESULT QueryTextureInfo(HTEXTURE texture, TextureInfo* info) = 0;
    // Gives the texel array for writing until UnmapTexture.
    virtual LTRESULT MapTexture(HTEXTURE texture, void** texels, std::uint32_t* pitch) = 0;
    virtual LTRESULT UnmapTexture(HTEXTURE texture) = 0;
    // Gives the texel array for reading until UnmapTexture: the texels are not written meanwhile, so an
    // engine need not treat them as changed. By default the same as MapTexture.
    virtual LTRESULT MapTextureForReading(HTEXTURE texture, const void** texels, std::uint32_t* pitch) {
        void* writable = nullptr;
        const LTRESULT result = MapTexture(texture, texels ? &writable : nullptr, pitch);
        if (texels) *texels = writable;
        return result;
    }
    virtual LTRESULT DropTexture(HTEXTURE texture) = 0;
    // A new width x height kTexARGB8888 texture: the base texture stretched over it (0: transparent
    // black), then each layer in order (count records of kComposeLayerBytes). Fails, making nothing,
    // when the base or a layer's image cannot be found.
    // A new kTexARGB8888 texture from an image file's bytes (any format the engine reads). Refuses more than
    // kMaxImageBytes bytes and images wider or higher than kMaxImageSide texels.
    static constexpr std::uint32_t kMaxImageBytes = 8u << 20;
    static constexpr std::uint32_t kMaxImageSide = 4096;
    virtual LTRESULT CreateTextureFromMemory(const void* bytes, std::uint32_t length, HTEXTURE* texture) {
        return LT_UNSUPPORTED;
    }
    virtual LTRESULT ComposeTexture(HTEXTURE base, std::uint32_t width, std::uint32_t height,
                                    const std::uint8_t* layers, std::uint32_t count, HTEXTURE* texture) {
        return LT_UNSUPPORTED;
    }

protected:
    ~ILTTexInterface() = default;
};

} // namespace engine
