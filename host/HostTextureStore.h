// Textures of the host: texel arrays in the formats of ILTTexInterface, made by the module or read
// from image files (any format FreeImage reads) found by base name under the client folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ILTTexInterface.h"
#include "host/DecodedImageCache.h"
#include "host/SoftwareFramebuffer.h"
#include "host/ZeroedTexelAllocator.h"

struct FIBITMAP;

namespace host {

class HostTextureStore {
public:
    using TexelArray = std::vector<std::uint8_t, ZeroedTexelAllocator<std::uint8_t>>;
    struct Texture {
        std::uint32_t width = 0, height = 0, format = 0, pitch = 0;
        // Zeros until written; the pages of a texture never written are never touched.
        TexelArray texels;
        // A texture read from an image file reads the texels decoded for the file, shared with the process's
        // other loads of it (DecodedImageCache), until it is first written (Write gives it texels of its
        // own); `texels` stays empty until then.
        std::shared_ptr<const TexelArray> shared;
        const std::uint8_t* Data() const { return shared ? shared->data() : texels.data(); }
        bool mapped = false;
        bool renderTarget = false; // made with kTexRenderTarget
        std::string source; // file it came from, if any
        int references = 1; // loads of the same file share the texture
    };

    void SetClientFolder(const std::string& folder);
    // A new texture; null texels give zeros. 0 for a bad size or format.
    engine::HTEXTURE Make(std::uint32_t width, std::uint32_t height, std::uint32_t format, const void* texels,
                          std::uint32_t pitch);
    // Loads a file named in data: the name's base (without folders and extension) is looked up among
    // the image files of the client folder. 0 when none is found or it cannot be read. A file already
    // loaded gives the same texture again, with one more reference; each load is dropped on its own.
    engine::HTEXTURE Load(const std::string& fileName);
    // Decodes an image file held in memory (any format FreeImage reads); 0 when it does not decode or
    // is wider or higher than maxSide texels.
    engine::HTEXTURE Decode(const void* bytes, std::uint32_t length, std::uint32_t maxSide);
    // A new ARGB8888 texture from a base and layer records (ILTTexInterface::ComposeTexture); 0 on failure.
    engine::HTEXTURE Compose(engine::HTEXTURE base, std::uint32_t width, std::uint32_t height,
                             const std::uint8_t* layers, std::uint32_t count);
    bool Drop(engine::HTEXTURE texture);
    Texture* Get(engine::HTEXTURE texture);
    // The texture, to write its texels: the watcher hears of it first (null for none).
    Texture* Write(engine::HTEXTURE texture);
    // Told before a texture's texels are written through Write, with their address and no storage (the
    // framebuffer keeps a copy for draws it recorded and has not rasterised yet), and when its last Drop
    // frees them or a first write leaves the decoded texels it shared, with the storage that holds them
    // (kept by whoever still reads them, freed when the last holder lets go).
    using TexelsWatcher = std::function<void(const std::uint8_t* texels, std::shared_ptr<const void> freed)>;
    void SetTexelsWatcher(TexelsWatcher watcher) { watcher_ = std::move(watcher); }
    Rgba Sample(engine::HTEXTURE texture, float u, float v) const;
    // The same lookup on a texture already found (null: white).
    static Rgba SampleTexture(const Texture* texture, float u, float v);
    // The texture's texels seen in place; an empty view (it samples white) for none.
    static SoftwareFramebuffer::Texels View(const Texture* texture);
    std::size_t Count() const { return textures_.size(); }

    // The image file for a name ("" when none).
    std::string FindImageFile(const std::string& fileName);

private:
    // Takes the bitmap (and frees it): `t` becomes a 32-bit texture of it (not yet in the store); false when
    // it is larger than maxSide (0: any) or cannot be converted.
    static bool FromBitmap(FIBITMAP* bitmap, std::uint32_t maxSide, Texture& t);
    void IndexClientFolder();

    std::string clientFolder_;
    bool indexed_ = false;
    std::map<std::string, std::string> imagesByBase_; // lower-case base name -> path
    std::map<engine::HTEXTURE, Texture> textures_;
    std::map<std::string, engine::HTEXTURE> loadedFiles_; // path -> texture of Load
    engine::HTEXTURE next_ = 1;
    TexelsWatcher watcher_;
};

} // namespace host
