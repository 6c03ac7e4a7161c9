/*
 * Keeps the host's textures by handle and fills them from files, memory, raw texels or composed
 * layers. Load finds a file through an index of base names, shares one counted handle per path and
 * takes decoded texels from the shared image cache when it can. Such texels stay shared until
 * Write copies them. Drop and Write tell the watcher before texels go away or change, since
 * recorded draws may still need them. Changing texels therefore has to start with Write, not Get.
 */
#include "host/HostTextureStore.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/AsciiCase.h"

namespace host {

namespace {

std::string Lower(const std::string& s) {
    return platform::LowerAscii(s);
}

// The key of the image index: folder and last extension go and case is folded, so
// "Tex\Casting0.TGA" becomes "casting0" and "a.b.tga" becomes "a.b". A dot in first place is kept,
// or ".tga" would end up empty.
std::string BaseName(const std::string& name) {
    std::size_t start = name.find_last_of("/\\");
    start = start == std::string::npos ? 0 : start + 1;
    std::string base = name.substr(start);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    return Lower(base);
}

// 0 marks a format the store does not hold; Make refuses it.
std::uint32_t BytesPerTexel(std::uint32_t format) {
    return format == engine::kTexARGB8888 ? 4 : (format == engine::kTexARGB4444 ? 2 : 0);
}

// Built byte by byte, so the records need no alignment and read the same on any machine.
std::int32_t LittleI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                                     (std::uint32_t(p[3]) << 24));
}

// Scales by b/255, rounded to nearest: 200 and 128 give 25727 / 255 = 100, and 255 leaves the
// other value as it is.
std::uint8_t Modulate(unsigned a, unsigned b) {
    return std::uint8_t((a * b + 127) / 255);
}

// src over dst, straight alpha; both and the result 0xAARRGGBB.
std::uint32_t Over(const Rgba& src, std::uint32_t dst) {
    // Weights are alphas scaled by 255 * 255. White at alpha 128 over opaque black: 32640 + 32385
    // = 65025, so the result has alpha 255 and channels of 128.
    const std::uint64_t srcWeight = std::uint64_t(src.a) * 255;
    const std::uint64_t dstWeight = std::uint64_t(dst >> 24) * (255 - src.a);
    const std::uint64_t total = srcWeight + dstWeight;
    // Both fully transparent: there is no colour to mix, and mix would divide by zero.
    if (total == 0) return 0;
    auto mix = [&](unsigned s, unsigned d) {
        return std::uint32_t((s * srcWeight + d * dstWeight + total / 2) / total);
    };
    const std::uint32_t a = std::uint32_t((total + 127) / 255);
    return (a << 24) | (mix(src.r, (dst >> 16) & 255) << 16) | (mix(src.g, (dst >> 8) & 255) << 8) |
           mix(src.b, dst & 255);
}

} // namespace

// The next lookup builds a new index. Textures already loaded keep their handles and texels.
void HostTextureStore::SetClientFolder(const std::string& folder) {
    clientFolder_ = folder;
    indexed_ = false;
    imagesByBase_.clear();
}

void HostTextureStore::IndexClientFolder() {
    // Set before the checks, so a missing folder is not tried again at each lookup.
    indexed_ = true;
    std::error_code ec;
    if (clientFolder_.empty() || !std::filesystem::is_directory(clientFolder_, ec)) return;
    // FreeImage tells an image file by what follows the last dot of its name (the whole name when it has
    // none), comparing it with every format's list of extensions: it is asked once per extension, not once
    // per file of the folder.
    std::map<std::string, bool> isImageExtension;
    for (auto it = std::filesystem::recursive_directory_iterator(
             clientFolder_, std::filesystem::directory_options::skip_permission_denied, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        const std::string path = it->path().string();
        const std::size_t dot = path.rfind('.');
        const std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
        auto known = isImageExtension.find(extension);
        if (known == isImageExtension.end())
            known = isImageExtension.emplace(extension, FreeImage_GetFIFFromFilename(path.c_str()) != FIF_UNKNOWN).first;
        if (!known->second) continue;
        // Folders play no part in the key, so equal names in different folders compete for one
        // entry.
        const std::string base = BaseName(it->path().filename().string());
        auto found = imagesByBase_.find(base);
        if (found == imagesByBase_.end() || path < found->second) // the same choice on every machine
            imagesByBase_[base] = path;
    }
}

std::string HostTextureStore::FindImageFile(const std::string& fileName) {
    // Indexed on first use and then kept: files added later are not seen until SetClientFolder is
    // called again.
    if (!indexed_) IndexClientFolder();
    auto it = imagesByBase_.find(BaseName(fileName));
    return it == imagesByBase_.end() ? std::string() : it->second;
}

engine::HTEXTURE HostTextureStore::Make(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                        const void* texels, std::uint32_t pitch) {
    const std::uint32_t bpp = BytesPerTexel(format);
    if (!bpp || width == 0 || height == 0 || width > 8192 || height > 8192) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.format = format;
    t.pitch = width * bpp;
    t.texels.resize(std::size_t(t.pitch) * height); // zeros without writing them
    if (texels) {
        // Pitch 0 means tightly packed rows. Longer source rows have their padding skipped: 10
        // texels of ARGB4444 with pitch 32 copy 20 bytes and step 32. Shorter ones leave zeros at
        // the right.
        const std::uint32_t srcPitch = pitch ? pitch : t.pitch;
        for (std::uint32_t y = 0; y < height; ++y)
            std::memcpy(t.texels.data() + std::size_t(y) * t.pitch,
                        static_cast<const std::uint8_t*>(texels) + std::size_t(y) * srcPitch,
                        std::min(t.pitch, srcPitch));
    }
    const engine::HTEXTURE id = next_++;
    textures_[id] = std::move(t);
    return id;
}

engine::HTEXTURE HostTextureStore::Load(const std::string& fileName) {
    const std::string path = FindImageFile(fileName);
    if (path.empty()) return 0;
    // Names that lead to the same path share one handle, and each Load needs its own Drop. The
    // at() below relies on Drop removing the path together with the texture.
    const auto known = loadedFiles_.find(path);
    if (known != loadedFiles_.end()) {
        ++textures_.at(known->second).references;
        return known->second;
    }
    DecodedImageCache::Image image;
    // The cache is separate from the handles, so a file loaded again after its last Drop need not
    // be decoded again while the cache has it.
    if (!DecodedImageCache::Shared().Find(path, image)) {
        const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
        if (fif == FIF_UNKNOWN) return 0;
        FIBITMAP* loaded = FreeImage_Load(fif, path.c_str(), 0);
        if (!loaded) return 0;
        Texture decoded;
        if (!FromBitmap(loaded, 0, decoded)) return 0;
        image.width = decoded.width;
        image.height = decoded.height;
        image.texels = std::make_shared<const TexelArray>(std::move(decoded.texels));
        DecodedImageCache::Shared().Keep(path, image);
    }
    Texture t;
    t.width = image.width;
    t.height = image.height;
    t.format = engine::kTexARGB8888;
    t.pitch = image.width * 4;
    t.shared = std::move(image.texels);
    // Lets Drop find the loadedFiles_ entry that belongs to this texture.
    t.source = path;
    const engine::HTEXTURE id = next_++;
    textures_[id] = std::move(t);
    loadedFiles_[path] = id;
    return id;
}

// Nothing is shared here: each successful call makes a new handle with texels of its own, even for
// the same bytes.
engine::HTEXTURE HostTextureStore::Decode(const void* bytes, std::uint32_t length, std::uint32_t maxSide) {
    if (!bytes || length == 0) return 0;
    FIMEMORY* memory = FreeImage_OpenMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), length);
    if (!memory) return 0;
    engine::HTEXTURE id = 0;
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(memory, 0);
    if (fif != FIF_UNKNOWN) {
        // The header first: an image too large to hold is refused before its texels are read.
        FIBITMAP* header = FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS);
        const bool fits = header && FreeImage_GetWidth(header) > 0 && FreeImage_GetHeight(header) > 0 &&
                          FreeImage_GetWidth(header) <= maxSide && FreeImage_GetHeight(header) <= maxSide;
        if (header) FreeImage_Unload(header);
        if (fits) {
            // Reading the header moved the stream on; the full load has to start at the first byte
            // again.
            FreeImage_SeekMemory(memory, 0, SEEK_SET);
            Texture t;
            FIBITMAP* loaded = FreeImage_LoadFromMemory(fif, memory, 0);
            // FromBitmap takes over the bitmap and frees it even when it fails, so there is no
            // unload here.
            if (loaded && FromBitmap(loaded, maxSide, t)) {
                id = next_++;
                textures_[id] = std::move(t);
            }
        }
    }
    FreeImage_CloseMemory(memory);
    return id;
}

// Owns loaded from the call on: it is unloaded on each way out, and callers must not touch it
// again.
bool HostTextureStore::FromBitmap(FIBITMAP* loaded, std::uint32_t maxSide, Texture& t) {
    // A 32-bit image is read as it was decoded; any other is converted first.
    FIBITMAP* bitmap = loaded;
    if (FreeImage_GetImageType(loaded) != FIT_BITMAP || FreeImage_GetBPP(loaded) != 32) {
        bitmap = FreeImage_ConvertTo32Bits(loaded);
        FreeImage_Unload(loaded);
        if (!bitmap) return false;
    }
    const std::uint32_t w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    // A maxSide of 0 leaves just the store's own limit of 8192, as for files; Decode passes a
    // tighter one.
    if ((maxSide && (w > maxSide || h > maxSide)) || w == 0 || h == 0 || w > 8192 || h > 8192) {
        FreeImage_Unload(bitmap);
        return false;
    }
    // The rows go straight into the texture's texels, top row first, without a zero-filled block first.
    t.width = w;
    t.height = h;
    t.format = engine::kTexARGB8888;
    t.pitch = w * 4;
    t.texels.reserve(std::size_t(t.pitch) * h);
    // On a little-endian machine FreeImage's BGRA texels are already the 0xAARRGGBB words of the texture.
    constexpr bool kSameOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && FI_RGBA_BLUE == 0 &&
                                FI_RGBA_GREEN == 1 && FI_RGBA_RED == 2 && FI_RGBA_ALPHA == 3;
    for (std::uint32_t y = 0; y < h; ++y) {
        const BYTE* row = FreeImage_GetScanLine(bitmap, int(h - 1 - y));
        if (kSameOrder) {
            t.texels.insert(t.texels.end(), row, row + t.pitch);
            continue;
        }
        for (std::uint32_t x = 0; x < w; ++x) {
            const BYTE* p = row + x * 4;
            // For other channel or byte orders the word is put together by value and then stored
            // in the machine's own order.
            const std::uint32_t texel = (std::uint32_t(p[FI_RGBA_ALPHA]) << 24) |
                                        (std::uint32_t(p[FI_RGBA_RED]) << 16) |
                                        (std::uint32_t(p[FI_RGBA_GREEN]) << 8) | std::uint32_t(p[FI_RGBA_BLUE]);
            std::uint8_t bytes[4];
            std::memcpy(bytes, &texel, 4);
            t.texels.insert(t.texels.end(), bytes, bytes + 4);
        }
    }
    FreeImage_Unload(bitmap);
    return true;
}

engine::HTEXTURE HostTextureStore::Compose(engine::HTEXTURE base, std::uint32_t width, std::uint32_t height,
                                           const std::uint8_t* layers, std::uint32_t count) {
    if (width == 0 || height == 0 || width > 8192 || height > 8192 || (base && !Get(base)) || (count && !layers))
        return 0;
    // Starts as transparent black, which is what the layers are laid over when there is no base.
    std::vector<std::uint32_t> out(std::size_t(width) * height, 0);
    if (base) {
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                // Samples at texel centres, stretching the base to the new size: for width 4, u is
                // 0.125, 0.375, 0.625 and 0.875.
                const Rgba t = Sample(base, (x + 0.5f) / width, (y + 0.5f) / height);
                out[std::size_t(y) * width + x] =
                    (std::uint32_t(t.a) << 24) | (std::uint32_t(t.r) << 16) | (std::uint32_t(t.g) << 8) | t.b;
            }
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        // A fixed-size record: the name first, then left, top, width, height and colour as
        // little-endian 32-bit values. The name may fill its field without a terminating zero,
        // hence strnlen.
        const std::uint8_t* record = layers + std::size_t(i) * engine::kComposeLayerBytes;
        const char* nameBytes = reinterpret_cast<const char*>(record);
        const std::string name(nameBytes, strnlen(nameBytes, engine::kComposeLayerNameBytes));
        // Held in 64 bits so that left + w and top + h below cannot overflow.
        const std::int64_t left = LittleI32(record + 128), top = LittleI32(record + 132);
        const std::int64_t w = LittleI32(record + 136), h = LittleI32(record + 140);
        const std::uint32_t colour = std::uint32_t(LittleI32(record + 144));
        engine::HTEXTURE image = 0;
        // One image that cannot be loaded gives up the whole result. A layer without a name is a
        // plain rectangle in its colour.
        if (!name.empty() && !(image = Load(name))) return 0;
        if (w > 0 && h > 0) {
            // Clips the layer to the output while sampling still counts from its true corner: left
            // -2, w 10, width 6 draws x 0 to 5, and x = 0 samples u = 2.5 / 10 = 0.25.
            const std::int64_t x0 = std::max<std::int64_t>(left, 0), x1 = std::min<std::int64_t>(left + w, width);
            const std::int64_t y0 = std::max<std::int64_t>(top, 0), y1 = std::min<std::int64_t>(top + h, height);
            for (std::int64_t y = y0; y < y1; ++y) {
                for (std::int64_t x = x0; x < x1; ++x) {
                    const Rgba t =
                        image ? Sample(image, float(x - left + 0.5) / float(w), float(y - top + 0.5) / float(h))
                              : Rgba{255, 255, 255, 255};
                    const Rgba src{Modulate(t.r, (colour >> 16) & 255), Modulate(t.g, (colour >> 8) & 255),
                                   Modulate(t.b, colour & 255), Modulate(t.a, colour >> 24)};
                    std::uint32_t& dst = out[std::size_t(y) * width + std::size_t(x)];
                    // Layers are drawn in record order, so later ones cover earlier ones.
                    dst = Over(src, dst);
                }
            }
        }
        // Gives back the reference Load took; an image also in use elsewhere stays loaded.
        if (image) Drop(image);
    }
    return Make(width, height, engine::kTexARGB8888, out.data(), width * 4);
}

bool HostTextureStore::Drop(engine::HTEXTURE texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    if (--it->second.references > 0) return true;
    const auto loaded = loadedFiles_.find(it->second.source);
    // Forgets the path when it names this very handle; otherwise the next Load would look up a
    // texture that is gone.
    if (loaded != loadedFiles_.end() && loaded->second == texture) loadedFiles_.erase(loaded);
    if (watcher_) {
        // The texels move into storage of their own, at the same address (or stay in the decoded file's):
        // draws recorded and not yet rasterised keep reading them there.
        auto storage = it->second.shared ? it->second.shared
                                         : std::make_shared<const TexelArray>(std::move(it->second.texels));
        textures_.erase(it);
        // Taken before the call, as storage is moved away in it.
        const std::uint8_t* texels = storage->data();
        watcher_(texels, std::move(storage));
        return true;
    }
    textures_.erase(it);
    return true;
}

HostTextureStore::Texture* HostTextureStore::Get(engine::HTEXTURE texture) {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

HostTextureStore::Texture* HostTextureStore::Write(engine::HTEXTURE texture) {
    Texture* t = Get(texture);
    if (!t) return t;
    if (t->shared) {
        // The decoded file's texels stay as they are for whoever reads them (draws recorded, other loads
        // of the file); the texture is written in a copy of its own.
        if (watcher_) watcher_(t->shared->data(), t->shared);
        // Copied before the reset, which may let go of the last owner of the shared texels.
        t->texels.assign(t->shared->begin(), t->shared->end());
        t->shared.reset();
        return t;
    }
    // The null owner tells the watcher that these texels are about to change in place, so there is
    // no block to keep alive.
    if (watcher_) watcher_(t->texels.data(), nullptr);
    return t;
}

// An unknown handle is sampled as an empty view, the same as no texture.
Rgba HostTextureStore::Sample(engine::HTEXTURE texture, float u, float v) const {
    auto it = textures_.find(texture);
    return SampleTexture(it == textures_.end() ? nullptr : &it->second, u, v);
}

Rgba HostTextureStore::SampleTexture(const Texture* texture, float u, float v) {
    return SoftwareFramebuffer::Sample(View(texture), u, v);
}

// Copies no texels: the view is good only while the texture keeps its present storage, which Write
// and Drop can change.
SoftwareFramebuffer::Texels HostTextureStore::View(const Texture* texture) {
    SoftwareFramebuffer::Texels view;
    if (!texture) return view;
    view.data = texture->Data();
    view.width = texture->width;
    view.height = texture->height;
    view.pitch = texture->pitch;
    view.argb8888 = texture->format == engine::kTexARGB8888;
    return view;
}

} // namespace host
