#include "GuiInterfaces/npc/TalkGuiProxy.h"

#include "game/guides/GuideLabelSystem.h"

TalkGuiProxy* g_pTalkGuiProxy = nullptr;

TalkGuiProxy::TalkGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pTalkGuiProxy = this;
}

TalkGuiProxy::~TalkGuiProxy() {
    if (g_pTalkGuiProxy == this) g_pTalkGuiProxy = nullptr;
}

HUD_POSITION TalkGuiProxy::GetGuideLinkPos(const char*) const {
    return GuideLabelOffscreenPoint;
}

HUD_POSITION TalkGuiProxy::GetGuideIconPos(const char*) const {
    return GuideLabelOffscreenPoint;
}
