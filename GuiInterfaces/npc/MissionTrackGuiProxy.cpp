#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"

#include "game/guides/GuideLabelSystem.h"

MissionTrackGuiProxy* g_pMissionTrackGuiProxy = nullptr;

MissionTrackGuiProxy::MissionTrackGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMissionTrackGuiProxy = this;
}

MissionTrackGuiProxy::~MissionTrackGuiProxy() {
    if (g_pMissionTrackGuiProxy == this) g_pMissionTrackGuiProxy = nullptr;
}

HUD_POSITION MissionTrackGuiProxy::GetButtonPosition(const char*) const {
    return GuideLabelOffscreenPoint;
}
