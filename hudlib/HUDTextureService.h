// The HUD's texture services: loading, making and releasing textures through the bound texture device,
// with registration in the texture registry, and the lock and unlock the glyph cache writes texels
// under. The HUD manager's texture operations forward here.
#pragma once

#include <string>

#include "hudlib/IHUDTextureDevice.h"

struct HUDTextureDesc {
    int width = 0;
    int height = 0;
    int reserved = 0;
    int kind = 0; // 1: A8R8G8B8, 2: A4R4G4B4; any other kind makes nothing
};

class HUDTextureService {
public:
    // The device in use: the bound one, else a process-wide in-memory device.
    static IHUDTextureDevice& Device();
    // Binds a device (null: back to the in-memory device). The caller keeps it alive while bound.
    static void SetDevice(IHUDTextureDevice* device);

    // A texture from a file, registered under the file name; 0 when it cannot be loaded.
    static HUDTexture LoadTexture(const std::string& file);
    // A texture made in memory (initial texels optional), registered without a name; 0 on failure.
    static HUDTexture CreateTexture(const HUDTextureDesc& desc, const void* texels = nullptr);
    static bool GetTextureSize(HUDTexture texture, int& width, int& height);
    // Lock: a pointer to the texels for writing, null on failure. Unlock ends that access.
    static void* LockTexture(HUDTexture texture);
    static void UnlockTexture(HUDTexture texture);
    // Unregisters the texture and drops it.
    static void ReleaseTexture(HUDTexture texture);
};
