#include "GuiInterfaces/npc/MissionGuiProxy.h"

#include <cstdlib>

#include "GuiInterfaces/common/EngineStringSet.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "game/maps/GoToNpc.h"
#include "shell/ShellMessages.h"

MissionGuiProxy* g_pMissionGuiProxy = nullptr;

MissionGuiProxy::MissionGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMissionGuiProxy = this;
}

MissionGuiProxy::~MissionGuiProxy() {
    if (g_pMissionGuiProxy == this) g_pMissionGuiProxy = nullptr;
}

void MissionGuiProxy::OnLinkClicked(const std::string& idText, std::int32_t customData) {
    if (customData == 1) {
        GoToNpc(std::atoi(idText.c_str()));
    } else if (customData == 2) {
        MessageWriterHolder message = NewGameMessage(6, 238); // INLMSG_C2D_QUEST_QUERY_SELECT
        if (!message) return;
        EngineStringSet strings;
        strings.Put(message.Get(), idText);
        SendToServer(message, 1);
    } else if (g_pTalkGuiProxy) {
        g_pTalkGuiProxy->OnLinkActivated(idText);
    }
}
