#include "GuiInterfaces/trade/DlgStallHost.h"

#include "scene/ActionRules.h"
#include "shell/ShellMessages.h"

DlgStallHost* g_pDlgStallHost = nullptr;

DlgStallHost::DlgStallHost() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgStallHost = this;
}

DlgStallHost::~DlgStallHost() {
    if (g_pDlgStallHost == this) g_pDlgStallHost = nullptr;
}

void DlgStallHost::RequestStallOpen() {
    constexpr std::int32_t kRuleStall = 124;
    constexpr std::uint32_t kMsgStallOperation = 670; // INLMSG_PERSONALSHOP_OPERATION
    if (IsActionBlocked(kRuleStall, true)) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgStallOperation);
    if (!message) return;
    message->PutBits(0, 32);
    SendToServer(message, 0);
}
