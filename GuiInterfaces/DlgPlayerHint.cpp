/*
 * Keeps the global on the newest hint, so destroying a replaced one does not disconnect it.
 */
#include "GuiInterfaces/DlgPlayerHint.h"

DlgPlayerHint* g_pDlgPlayerHint = nullptr;

DlgPlayerHint::DlgPlayerHint() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPlayerHint = this;
}

DlgPlayerHint::~DlgPlayerHint() {
    if (g_pDlgPlayerHint == this) g_pDlgPlayerHint = nullptr;
}
