#include "GuiInterfaces/team/DlgInstanceQueue.h"

#include "engine/LTMessage.h"
#include "shell/ShellMessages.h"

DlgInstanceQueue* g_pDlgInstanceQueue = nullptr;

DlgInstanceQueue::DlgInstanceQueue() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgInstanceQueue = this;
}

DlgInstanceQueue::~DlgInstanceQueue() {
    if (g_pDlgInstanceQueue == this) g_pDlgInstanceQueue = nullptr;
}

void DlgInstanceQueue::SendClickStat(const std::string& button, const std::string& name) {
    MessageWriterHolder message = NewGameMessage(6, kMsgClickStat);
    if (!message) return;
    message->PutBits(kClickStatKind, 32);
    message->PutText((button + "_" + name).c_str());
    SendToServer(message, 0);
}
