/*
 * Registers the newest result dialog globally, and unregisters it on destruction unless another
 * has taken its place.
 */
#include "GuiInterfaces/DlgRandomResult.h"

DlgRandomResult* g_pDlgRandomResult = nullptr;

DlgRandomResult::DlgRandomResult() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgRandomResult = this;
}

DlgRandomResult::~DlgRandomResult() {
    if (g_pDlgRandomResult == this) g_pDlgRandomResult = nullptr;
}
