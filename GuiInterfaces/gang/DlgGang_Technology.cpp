/*
 * Sends the gang's id to ask for its technology tree, and keeps the module-wide pointer to the
 * dialog.
 */
#include "GuiInterfaces/gang/DlgGang_Technology.h"

#include "datalayer/CGangSpec.h"
#include "datalayer/GameData.h"
#include "shell/ShellMessages.h"

DlgGang_Technology* g_pDlgGang_Technology = nullptr;

DlgGang_Technology::DlgGang_Technology() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGang_Technology = this;
}

DlgGang_Technology::~DlgGang_Technology() {
    if (g_pDlgGang_Technology == this) g_pDlgGang_Technology = nullptr;
}

void DlgGang_Technology::RequestTree() {
    // Without a gang of the player's own there is no id to send, so no message is made.
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgRequestTree);
    if (!message) return;
    message->PutBits(gang->id, 32);
    SendToServer(message, 0);
}
