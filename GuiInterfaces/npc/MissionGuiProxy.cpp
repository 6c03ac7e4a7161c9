#include "GuiInterfaces/npc/MissionGuiProxy.h"

MissionGuiProxy* g_pMissionGuiProxy = nullptr;

MissionGuiProxy::MissionGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMissionGuiProxy = this;
}

MissionGuiProxy::~MissionGuiProxy() {
    if (g_pMissionGuiProxy == this) g_pMissionGuiProxy = nullptr;
}
