/*
 * Asks the server for the gang's activities and keeps the module-wide pointer to the dialog.
 */
#include "GuiInterfaces/gang/DlgGang_Activity.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "shell/ShellMessages.h"

DlgGang_Activity* g_pDlgGang_Activity = nullptr;

DlgGang_Activity::DlgGang_Activity() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGang_Activity = this;
}

DlgGang_Activity::~DlgGang_Activity() {
    // Cleared only while it still names this dialog, so that a newer instance keeps its place.
    if (g_pDlgGang_Activity == this) g_pDlgGang_Activity = nullptr;
}

void DlgGang_Activity::RequestList() {
    if (!g_pServerObjectMgr) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgActivityList);
    if (!message) return;
    message->PutBits(g_pServerObjectMgr->GetLocalPlayerId(), 32);
    SendToServer(message, 0);
}
