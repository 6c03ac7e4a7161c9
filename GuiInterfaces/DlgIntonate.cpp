/*
 * Publishes the casting bar globally and reports a cancelled chant to the server.
 */
#include "GuiInterfaces/DlgIntonate.h"

#include "shell/ShellMessages.h"

DlgIntonate* g_pDlgIntonate = nullptr;

DlgIntonate::DlgIntonate() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgIntonate = this;
}

DlgIntonate::~DlgIntonate() {
    if (g_pDlgIntonate == this) g_pDlgIntonate = nullptr;
}

// A hidden bar or a kind of 7 and above sends nothing: kind 6 goes out as 32 bits, kind 7 returns
// early.
void DlgIntonate::CancelChant() {
    if (!IsVisible() || chantKind_ >= 7) return;
    MessageWriterHolder message = NewGameMessage(6, 69); // INLMSG_C2S_CANCEL_CHANT
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(chantKind_), 32);
    SendToServer(message, 0);
}
