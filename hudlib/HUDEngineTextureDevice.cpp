/*
 * Passes the HUD's texture calls to the engine interface and turns its result codes into a zero
 * handle, false or null; a null interface pointer gives the same failure answers. The state kept
 * here is a map from handle to file name with a load count. LoadTextureFile raises the count,
 * DropTexture lowers it, and QueryTextureFileName reads the name, so it answers false for a
 * texture that came only from MakeTexture.
 */
#include "hudlib/HUDEngineTextureDevice.h"

#include "engine/ILTTexInterface.h"
#include "engine/LTResult.h"

HUDTexture HUDEngineTextureDevice::LoadTextureFile(const std::string& file) {
    engine::HTEXTURE texture = 0;
    if (!textures_ || textures_->LoadTextureFile(file.c_str(), &texture) != engine::LT_OK) return 0;
    if (texture) {
        // operator[] adds an entry with loads 0 for a new handle; for a known one the count grows
        // and the name is set again.
        LoadedFile& loaded = files_[texture];
        loaded.file = file;
        ++loaded.loads;
    }
    return texture;
}

HUDTexture HUDEngineTextureDevice::MakeTexture(int width, int height, int format, int flags, const void* texels) {
    engine::HTEXTURE texture = 0;
    // The sizes are checked before the unsigned casts, where -1 would turn into 4294967295.
    if (!textures_ || width <= 0 || height <= 0) return 0;
    if (textures_->MakeTexture(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                               static_cast<std::uint32_t>(format), static_cast<std::uint32_t>(flags), texels, 0,
                               &texture) != engine::LT_OK) {
        return 0;
    }
    return texture;
}

bool HUDEngineTextureDevice::QueryTextureInfo(HUDTexture texture, HUDTextureInfo& info) {
    engine::TextureInfo engineInfo;
    if (!textures_ || textures_->QueryTextureInfo(texture, &engineInfo) != engine::LT_OK) return false;
    info.width = static_cast<int>(engineInfo.width);
    info.height = static_cast<int>(engineInfo.height);
    info.memorySize = static_cast<int>(engineInfo.pitch * engineInfo.height);
    return true;
}

bool HUDEngineTextureDevice::QueryTextureFileName(HUDTexture texture, std::string& file) {
    auto it = files_.find(texture);
    if (it == files_.end()) return false;
    file = it->second.file;
    return true;
}

void* HUDEngineTextureDevice::MapTexture(HUDTexture texture, int& pitch) {
    void* texels = nullptr;
    std::uint32_t enginePitch = 0;
    // On failure pitch keeps the caller's value, so it is meaningful only with a non-null result.
    if (!textures_ || textures_->MapTexture(texture, &texels, &enginePitch) != engine::LT_OK) return nullptr;
    pitch = static_cast<int>(enginePitch);
    return texels;
}

const void* HUDEngineTextureDevice::MapTextureForReading(HUDTexture texture, int& pitch) {
    const void* texels = nullptr;
    std::uint32_t enginePitch = 0;
    if (!textures_ || textures_->MapTextureForReading(texture, &texels, &enginePitch) != engine::LT_OK) return nullptr;
    pitch = static_cast<int>(enginePitch);
    return texels;
}

void HUDEngineTextureDevice::UnmapTexture(HUDTexture texture) {
    if (textures_) textures_->UnmapTexture(texture);
}

void HUDEngineTextureDevice::DropTexture(HUDTexture texture) {
    if (textures_) textures_->DropTexture(texture);
    auto it = files_.find(texture);
    // Two loads of one handle need two drops: the first takes loads from 2 to 1 and the name
    // stays, the second erases it.
    if (it != files_.end() && --it->second.loads <= 0) files_.erase(it);
}
