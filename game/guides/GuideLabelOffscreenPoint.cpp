/*
 * Reads the screen size on each call: 1024 by 768 gives (512, 1536).
 */
#include "game/guides/GuideLabelOffscreenPoint.h"

#include "hudlib/HUDManager.h"

HUD_POSITION GuideLabelOffscreenPoint() {
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    return HUD_POSITION(screen.width / 2, screen.height * 2);
}
