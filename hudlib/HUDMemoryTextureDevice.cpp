/*
 * Keeps textures as plain byte arrays in a map keyed by handle, so texture calls work without a
 * graphics engine. Loading and making both end the same way: a zero-filled or copied array is
 * stored under the next handle, and 0 reports failure. Queries, mapping and inspection then look
 * that handle up. Handles count upward and dropping a texture does not give its number back, so a
 * stale handle misses the lookup instead of reaching a newer texture.
 */
#include "hudlib/HUDMemoryTextureDevice.h"

#include <cstring>

#include "platform/AsciiCase.h"
#include "platform/PathResolver.h"

void HUDMemoryTextureDevice::SetFileSize(const std::string& file, int width, int height) {
    fileSizes_[platform::LowerAscii(file)] = {width, height};
}

// A registered size wins without a look at the disk; otherwise the resolved path must exist. A
// registered width or height of zero or less makes the load fail.
HUDTexture HUDMemoryTextureDevice::LoadTextureFile(const std::string& file) {
    Texture t;
    auto it = fileSizes_.find(platform::LowerAscii(file));
    if (it != fileSizes_.end()) {
        t.width = it->second.first;
        t.height = it->second.second;
    } else if (!file.empty() && platform::FileExists(platform::PathResolver::Instance().Resolve(file))) {
        t.width = t.height = 1;
    } else {
        return 0;
    }
    if (t.width <= 0 || t.height <= 0) return 0;
    t.file = file;
    t.texels.assign(static_cast<std::size_t>(t.width) * t.height * 4, 0);
    const HUDTexture id = next_++;
    textures_.emplace(id, std::move(t));
    return id;
}

HUDTexture HUDMemoryTextureDevice::MakeTexture(int width, int height, int format, int flags, const void* texels) {
    // Forced failures are counted down before the size check, so a call with a bad size uses one
    // up too.
    if (failMakes_ > 0) {
        --failMakes_;
        return 0;
    }
    if (width <= 0 || height <= 0) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.bytesPerTexel = format == 2 ? 2 : 4;
    // Widening before the multiplication keeps the product out of int range limits. A 64 x 32
    // texture takes 4096 bytes in format 2 and 8192 in another format; the caller's texels must
    // hold that many, with rows packed tightly.
    const std::size_t bytes = static_cast<std::size_t>(width) * height * t.bytesPerTexel;
    t.texels.assign(bytes, 0);
    if (texels) std::memcpy(t.texels.data(), texels, bytes);
    const HUDTexture id = next_++;
    textures_.emplace(id, std::move(t));
    return id;
}

bool HUDMemoryTextureDevice::QueryTextureInfo(HUDTexture texture, HUDTextureInfo& info) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    info.width = it->second.width;
    info.height = it->second.height;
    info.memorySize = static_cast<int>(it->second.texels.size());
    return true;
}

bool HUDMemoryTextureDevice::QueryTextureFileName(HUDTexture texture, std::string& file) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.file.empty()) return false;
    file = it->second.file;
    return true;
}

// The pointer leads into the stored array, so it is valid only until the texture is dropped. On
// failure pitch is left as it was.
void* HUDMemoryTextureDevice::MapTexture(HUDTexture texture, int& pitch) {
    auto it = textures_.find(texture);
    if (failMaps_ || it == textures_.end()) return nullptr;
    it->second.mapped = true;
    pitch = it->second.width * it->second.bytesPerTexel;
    return it->second.texels.data();
}

void HUDMemoryTextureDevice::UnmapTexture(HUDTexture texture) {
    auto it = textures_.find(texture);
    if (it != textures_.end()) it->second.mapped = false;
}

void HUDMemoryTextureDevice::DropTexture(HUDTexture texture) {
    textures_.erase(texture);
}

bool HUDMemoryTextureDevice::IsMapped(HUDTexture texture) const {
    auto it = textures_.find(texture);
    return it != textures_.end() && it->second.mapped;
}

const std::vector<std::uint8_t>* HUDMemoryTextureDevice::Texels(HUDTexture texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second.texels;
}

int HUDMemoryTextureDevice::BytesPerTexel(HUDTexture texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? 0 : it->second.bytesPerTexel;
}
