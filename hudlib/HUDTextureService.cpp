/*
 * Passes texture work to the bound device, or to an in-memory one when none is bound, and keeps
 * the texture registry and the opacity records in step with it. Each call goes to the device bound
 * at that moment, so a texture must be locked and released under the device that made it.
 */
#include "hudlib/HUDTextureService.h"

#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureOpacity.h"

namespace {
IHUDTextureDevice* g_device = nullptr;

IHUDTextureDevice& MemoryDevice() {
    // Built on first use, so it does not exist while a bound device has served every call.
    static HUDMemoryTextureDevice device;
    return device;
}
} // namespace

IHUDTextureDevice& HUDTextureService::Device() {
    return g_device ? *g_device : MemoryDevice();
}

void HUDTextureService::SetDevice(IHUDTextureDevice* device) {
    g_device = device;
}

HUDTexture HUDTextureService::LoadTexture(const std::string& file) {
    const HUDTexture texture = Device().LoadTextureFile(file);
    if (texture) {
        CHUDTextureRegistry_Instance().AddNamed(file, texture);
        // Only file textures are entered; one made by CreateTexture is answered as not opaque.
        HUDTextureOpacity::AddFileTexture(texture);
    }
    return texture;
}

HUDTexture HUDTextureService::CreateTexture(const HUDTextureDesc& desc, const void* texels) {
    HUDTexture texture = 0;
    if (desc.kind == 1) {
        texture = Device().MakeTexture(desc.width, desc.height, 1, 0, texels);
    } else if (desc.kind == 2) {
        texture = Device().MakeTexture(desc.width, desc.height, 2, 130, texels);
    } else {
        return 0;
    }
    if (texture) CHUDTextureRegistry_Instance().AddInner(texture);
    return texture;
}

bool HUDTextureService::GetTextureSize(HUDTexture texture, int& width, int& height) {
    HUDTextureInfo info;
    if (!texture || !Device().QueryTextureInfo(texture, info)) {
        // Zeroed on failure, so callers that ignore the result still get defined sizes.
        width = height = 0;
        return false;
    }
    width = info.width;
    height = info.height;
    return true;
}

void* HUDTextureService::LockTexture(HUDTexture texture) {
    if (!texture) return nullptr;
    // What was learnt must go before the caller can change texels; it goes even if the map then
    // fails.
    HUDTextureOpacity::Written(texture);
    int pitch = 0;
    return Device().MapTexture(texture, pitch);
}

void HUDTextureService::UnlockTexture(HUDTexture texture) {
    if (texture) Device().UnmapTexture(texture);
}

void HUDTextureService::ReleaseTexture(HUDTexture texture) {
    if (!texture) return;
    // The registry finds a loaded texture by the file name the device gives, so it goes first.
    CHUDTextureRegistry_Instance().Release(texture);
    HUDTextureOpacity::Release(texture);
    Device().DropTexture(texture);
}
