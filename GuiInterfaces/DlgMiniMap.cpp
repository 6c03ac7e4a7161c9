/*
 * Construction claims the global pointer; destruction gives it up only if it is still this
 * object's.
 */
#include "GuiInterfaces/DlgMiniMap.h"

DlgMiniMap* g_pDlgMiniMap = nullptr;

DlgMiniMap::DlgMiniMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiniMap = this;
}

DlgMiniMap::~DlgMiniMap() {
    if (g_pDlgMiniMap == this) g_pDlgMiniMap = nullptr;
}
