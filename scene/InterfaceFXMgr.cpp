#include "scene/InterfaceFXMgr.h"

#include <algorithm>
#include <cmath>

#include "hudlib/HUDManager.h"

void InterfaceFXMgr::LoadSection(const char* section) {
    if (section) sections_.emplace_back(section);
}

InterfaceFXMgr& InterfaceFXMgr_Instance() {
    static InterfaceFXMgr manager;
    return manager;
}

void* InterfaceFXMgr::CreateFX(const void* handle, const char* name, const engine::LTVector& position, bool unique) {
    if (!name) return nullptr;
    created_.push_back(FXRequest{handle, name, position, unique});
    return nullptr;
}

void InterfaceFXMgr::ScaleToScreen(engine::LTVector& position) {
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    position.x = std::trunc(position.x);
    position.y = std::trunc(position.y);
    if (screen.width != 1024 || screen.height != 768) position.z *= std::min(float(screen.width) / 1024.0f, 1.0f);
}
