// The engine's texture operations as the HUD uses them. The HUD reaches textures only through this
// interface: the module binds it to the engine's texture interface, tests to an in-memory device.
#pragma once

#include <cstdint>
#include <string>

// An engine texture: a 32-bit id, 0 for none.
using HUDTexture = std::uint32_t;

struct HUDTextureInfo {
    int width = 0;
    int height = 0;
    int memorySize = 0; // bytes the texture takes
};

class IHUDTextureDevice {
public:
    // What the HUD learnt of this device's textures goes with it.
    virtual ~IHUDTextureDevice();

    // A texture from an image file (name as the data gives it); 0 when it cannot be loaded.
    virtual HUDTexture LoadTextureFile(const std::string& file) = 0;
    // A texture made in memory. `format` and `flags` are the engine's format values: (1, 0) is
    // A8R8G8B8, (2, 130) is A4R4G4B4. `texels`, when given, is the initial content (width x height
    // texels, tightly packed). 0 on failure.
    virtual HUDTexture MakeTexture(int width, int height, int format, int flags, const void* texels) = 0;
    virtual bool QueryTextureInfo(HUDTexture texture, HUDTextureInfo& info) = 0;
    // The file a texture was loaded from; false for textures made in memory.
    virtual bool QueryTextureFileName(HUDTexture texture, std::string& file) = 0;
    // Locks the texels for writing; null on failure. `pitch` receives the row pitch in bytes.
    virtual void* MapTexture(HUDTexture texture, int& pitch) = 0;
    // Locks the texels for reading alone (unlocked by UnmapTexture); by default as MapTexture.
    virtual const void* MapTextureForReading(HUDTexture texture, int& pitch) { return MapTexture(texture, pitch); }
    virtual void UnmapTexture(HUDTexture texture) = 0;
    virtual void DropTexture(HUDTexture texture) = 0;
};
