/*
 * Makes the newest instance reachable through the global pointer, which an older instance's
 * destructor must not clear.
 */
#include "GuiInterfaces/DlgItemAlteration.h"

DlgItemAlteration* g_pDlgItemAlteration = nullptr;

DlgItemAlteration::DlgItemAlteration() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemAlteration = this;
}

DlgItemAlteration::~DlgItemAlteration() {
    if (g_pDlgItemAlteration == this) g_pDlgItemAlteration = nullptr;
}
