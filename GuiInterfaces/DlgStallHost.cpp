/*
 * Registers the newest stall host dialog globally; destroying an older one leaves the pointer
 * alone.
 */
#include "GuiInterfaces/DlgStallHost.h"

DlgStallHost* g_pDlgStallHost = nullptr;

DlgStallHost::DlgStallHost() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgStallHost = this;
}

DlgStallHost::~DlgStallHost() {
    if (g_pDlgStallHost == this) g_pDlgStallHost = nullptr;
}
