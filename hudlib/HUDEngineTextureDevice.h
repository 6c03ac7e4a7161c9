// The HUD's texture device over the engine's texture interface. The engine keeps no file names, so the
// device remembers the file each texture was loaded from until it is dropped.
#pragma once

#include <map>
#include <string>

#include "hudlib/IHUDTextureDevice.h"

namespace engine {
class ILTTexInterface;
}

class HUDEngineTextureDevice : public IHUDTextureDevice {
public:
    explicit HUDEngineTextureDevice(engine::ILTTexInterface* textures) : textures_(textures) {}

    HUDTexture LoadTextureFile(const std::string& file) override;
    HUDTexture MakeTexture(int width, int height, int format, int flags, const void* texels) override;
    bool QueryTextureInfo(HUDTexture texture, HUDTextureInfo& info) override;
    bool QueryTextureFileName(HUDTexture texture, std::string& file) override;
    void* MapTexture(HUDTexture texture, int& pitch) override;
    const void* MapTextureForReading(HUDTexture texture, int& pitch) override;
    void UnmapTexture(HUDTexture texture) override;
    void DropTexture(HUDTexture texture) override;

private:
    engine::ILTTexInterface* textures_;
    struct LoadedFile {
        std::string file;
        int loads = 0; // the engine may hand out one texture for several loads of a file
    };
    std::map<HUDTexture, LoadedFile> files_;
};
