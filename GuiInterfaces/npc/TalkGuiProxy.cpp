#include "GuiInterfaces/npc/TalkGuiProxy.h"

TalkGuiProxy* g_pTalkGuiProxy = nullptr;

TalkGuiProxy::TalkGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pTalkGuiProxy = this;
}

TalkGuiProxy::~TalkGuiProxy() {
    if (g_pTalkGuiProxy == this) g_pTalkGuiProxy = nullptr;
}
