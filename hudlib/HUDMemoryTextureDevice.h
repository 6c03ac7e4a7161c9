// A texture device that keeps textures as texel arrays in memory: the HUD's device when no engine is
// bound, and the device of the tests. Image files are only sized (a loaded texture is a 1 x 1 texel
// placeholder unless the file's size is registered with SetFileSize).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hudlib/IHUDTextureDevice.h"

class HUDMemoryTextureDevice : public IHUDTextureDevice {
public:
    HUDTexture LoadTextureFile(const std::string& file) override;
    HUDTexture MakeTexture(int width, int height, int format, int flags, const void* texels) override;
    bool QueryTextureInfo(HUDTexture texture, HUDTextureInfo& info) override;
    bool QueryTextureFileName(HUDTexture texture, std::string& file) override;
    void* MapTexture(HUDTexture texture, int& pitch) override;
    void UnmapTexture(HUDTexture texture) override;
    void DropTexture(HUDTexture texture) override;

    // Loading this file (compared without ASCII case) gives a texture of this size; without an entry a
    // file loads only when it exists in the client folder (then 1 x 1).
    void SetFileSize(const std::string& file, int width, int height);
    // Makes the next MakeTexture calls fail (count of failures to give).
    void FailNextMakes(int count) { failMakes_ = count; }
    void FailMaps(bool fail) { failMaps_ = fail; }

    // Inspection.
    bool Exists(HUDTexture texture) const { return textures_.count(texture) != 0; }
    std::size_t Count() const { return textures_.size(); }
    // Forgets every texture, as a lost device does (the fuzz harness starts each input on an empty device).
    void DropAll() { textures_.clear(); }
    bool IsMapped(HUDTexture texture) const;
    const std::vector<std::uint8_t>* Texels(HUDTexture texture) const;
    int BytesPerTexel(HUDTexture texture) const;

private:
    struct Texture {
        int width = 0, height = 0, bytesPerTexel = 4;
        std::string file;
        std::vector<std::uint8_t> texels;
        bool mapped = false;
    };
    std::map<HUDTexture, Texture> textures_;
    std::map<std::string, std::pair<int, int>> fileSizes_;
    HUDTexture next_ = 1;
    int failMakes_ = 0;
    bool failMaps_ = false;
};
