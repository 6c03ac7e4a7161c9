#include "GuiInterfaces/team/TeamGuiProxy.h"

TeamGuiProxy* g_pTeamGuiProxy = nullptr;

TeamGuiProxy::TeamGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pTeamGuiProxy = this;
}

TeamGuiProxy::~TeamGuiProxy() {
    if (g_pTeamGuiProxy == this) g_pTeamGuiProxy = nullptr;
}
