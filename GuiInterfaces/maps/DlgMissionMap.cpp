#include "GuiInterfaces/maps/DlgMissionMap.h"

DlgMissionMap* g_pDlgMissionMap = nullptr;

DlgMissionMap::DlgMissionMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMissionMap = this;
}

DlgMissionMap::~DlgMissionMap() {
    if (g_pDlgMissionMap == this) g_pDlgMissionMap = nullptr;
}
