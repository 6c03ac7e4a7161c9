/*
 * Converts a preset pixel to camera space and starts a non-unique effect there, so one name may
 * play several times at once.
 */
#include "scene/PlayInterfaceFXAt.h"

#include "hudlib/HUDManager.h"
#include "scene/InterfaceFXMgr.h"

void* PlayInterfaceFXAt(const char* name, int placement, float depth) {
    if (!name) return nullptr;
    const int width = CHUDManager_Instance().GetScreenSize().width;
    engine::LTVector point;
    // Any placement other than 1 uses the quarter-width point.
    if (placement == 1)
        point = engine::LTVector{float(width / 2), 150.0f, depth};
    else
        point = engine::LTVector{float(width / 4), 250.0f, depth};
    InterfaceFXMgr& fx = InterfaceFXMgr_Instance();
    return fx.CreateFX(nullptr, name, fx.ScaleToScreen(point), false);
}
