#include "host/HostTextureStore.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace host {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string BaseName(const std::string& name)
{
    std::size_t start = name.find_last_of("/\\");
    start = start == std::string::npos ? 0 : start + 1;
    std::string base = name.substr(start);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    return Lower(base);
}

std::uint32_t BytesPerTexel(std::uint32_t format)
{
    return format == engine::kTexARGB8888 ? 4 : (format == engine::kTexARGB4444 ? 2 : 0);
}

}  // namespace

void HostTextureStore::SetClientFolder(const std::string& folder)
{
    clientFolder_ = folder;
    indexed_ = false;
    imagesByBase_.clear();
}

void HostTextureStore::IndexClientFolder()
{
    indexed_ = true;
    std::error_code ec;
    if (clientFolder_.empty() || !std::filesystem::is_directory(clientFolder_, ec))
        return;
    for (auto it = std::filesystem::recursive_directory_iterator(
             clientFolder_, std::filesystem::directory_options::skip_permission_denied, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (!it->is_regular_file(ec))
            continue;
        const std::string path = it->path().string();
        if (FreeImage_GetFIFFromFilename(path.c_str()) == FIF_UNKNOWN)
            continue;
        const std::string base = BaseName(it->path().filename().string());
        auto found = imagesByBase_.find(base);
        if (found == imagesByBase_.end() || path < found->second)   // the same choice on every machine
            imagesByBase_[base] = path;
    }
}

std::string HostTextureStore::FindImageFile(const std::string& fileName)
{
    if (!indexed_)
        IndexClientFolder();
    auto it = imagesByBase_.find(BaseName(fileName));
    return it == imagesByBase_.end() ? std::string() : it->second;
}

engine::HTEXTURE HostTextureStore::Make(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                        const void* texels, std::uint32_t pitch)
{
    const std::uint32_t bpp = BytesPerTexel(format);
    if (!bpp || width == 0 || height == 0 || width > 8192 || height > 8192)
        return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.format = format;
    t.pitch = width * bpp;
    t.texels.assign(std::size_t(t.pitch) * height, 0);
    if (texels) {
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

engine::HTEXTURE HostTextureStore::Load(const std::string& fileName)
{
    const std::string path = FindImageFile(fileName);
    if (path.empty())
        return 0;
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN)
        return 0;
    FIBITMAP* loaded = FreeImage_Load(fif, path.c_str(), 0);
    if (!loaded)
        return 0;
    FIBITMAP* bitmap = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (!bitmap)
        return 0;
    const std::uint32_t w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    engine::HTEXTURE id = Make(w, h, engine::kTexARGB8888, nullptr, 0);
    if (id) {
        Texture& t = textures_[id];
        t.source = path;
        for (std::uint32_t y = 0; y < h; ++y) {
            const BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
            auto* out = reinterpret_cast<std::uint32_t*>(t.texels.data() + std::size_t(y) * t.pitch);
            for (std::uint32_t x = 0; x < w; ++x) {
                const BYTE* p = row + x * 4;
                out[x] = (std::uint32_t(p[FI_RGBA_ALPHA]) << 24) | (std::uint32_t(p[FI_RGBA_RED]) << 16) |
                         (std::uint32_t(p[FI_RGBA_GREEN]) << 8) | std::uint32_t(p[FI_RGBA_BLUE]);
            }
        }
    }
    FreeImage_Unload(bitmap);
    return id;
}

bool HostTextureStore::Drop(engine::HTEXTURE texture)
{
    return textures_.erase(texture) != 0;
}

HostTextureStore::Texture* HostTextureStore::Get(engine::HTEXTURE texture)
{
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

Rgba HostTextureStore::Sample(engine::HTEXTURE texture, float u, float v) const
{
    auto it = textures_.find(texture);
    if (it == textures_.end())
        return Rgba{255, 255, 255, 255};
    const Texture& t = it->second;
    if (!std::isfinite(u) || !std::isfinite(v))
        return Rgba{};
    const int x = std::clamp(int(std::floor(u * t.width)), 0, int(t.width) - 1);
    const int y = std::clamp(int(std::floor(v * t.height)), 0, int(t.height) - 1);
    const std::uint8_t* p = t.texels.data() + std::size_t(y) * t.pitch;
    if (t.format == engine::kTexARGB8888) {
        std::uint32_t argb;
        std::memcpy(&argb, p + x * 4, 4);
        return Rgba{std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
    }
    std::uint16_t c;
    std::memcpy(&c, p + x * 2, 2);
    auto four = [](unsigned n) { return std::uint8_t(n * 17); };
    return Rgba{four((c >> 8) & 15), four((c >> 4) & 15), four(c & 15), four((c >> 12) & 15)};
}

}  // namespace host
