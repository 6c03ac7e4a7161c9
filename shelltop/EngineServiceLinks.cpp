#include "shelltop/EngineServiceLinks.h"

#include <memory>

#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextureService.h"
#include "services/attributes/EngineButeAccess.h"

namespace {

std::unique_ptr<EngineButeAccess>& AttributeAccess() {
    static std::unique_ptr<EngineButeAccess> access;
    return access;
}

std::unique_ptr<HUDEngineTextureDevice>& TextureDevice() {
    static std::unique_ptr<HUDEngineTextureDevice> device;
    return device;
}

} // namespace

void EngineServiceLinks::InstallAttributeAccess(engine::ILTClient* client) {
    RemoveAttributeAccess();
    if (!client) return;
    AttributeAccess() = std::make_unique<EngineButeAccess>(client);
    SetButeEngineAccess(AttributeAccess().get());
}

void EngineServiceLinks::RemoveAttributeAccess() {
    if (!AttributeAccess()) return;
    if (GetButeEngineAccess() == AttributeAccess().get()) SetButeEngineAccess(nullptr);
    AttributeAccess().reset();
}

void EngineServiceLinks::InstallHUDTextures(engine::ILTTexInterface* textures) {
    RemoveHUDTextures();
    if (!textures) return;
    // Styles and glyph pages handed out while no engine device was bound (a window made outside a running
    // module) hold the stand-in memory device's textures, whose ids mean other textures or none on the
    // engine's: they let go of them here and are made again on the engine's device when next drawn (the pages
    // each font's own way: CHUDRes::ReleaseFontPages also writes the font report that belongs to the exit).
    for (const auto& font : CHUDRes_Instance().GetFonts()) font.second->ReleasePages();
    CHUDRes_Instance().DetachTextures();
    TextureDevice() = std::make_unique<HUDEngineTextureDevice>(textures);
    HUDTextureService::SetDevice(TextureDevice().get());
    CHUDRes_Instance().AttachTextures();
}

void EngineServiceLinks::RemoveHUDTextures() {
    if (!TextureDevice()) return;
    CHUDRes_Instance().ReleaseFontPages();
    CHUDRes_Instance().DetachTextures();
    if (&HUDTextureService::Device() == TextureDevice().get()) HUDTextureService::SetDevice(nullptr);
    TextureDevice().reset();
}

void EngineServiceLinks::AttachHUDManager(engine::ILTClient* client, engine::ILTDrawPrim* drawPrim) {
    CHUDManager& manager = CHUDManager_Instance();
    manager.AttachEngine(client);
    manager.AttachDrawPrim(drawPrim);
}

void EngineServiceLinks::DetachHUDManager() {
    CHUDManager& manager = CHUDManager_Instance();
    manager.AttachEngine(nullptr);
    manager.AttachDrawPrim(nullptr);
}
