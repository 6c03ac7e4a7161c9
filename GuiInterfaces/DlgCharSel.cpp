/*
 * Points the global at the newest instance; destroying an older one does not null it.
 */
#include "GuiInterfaces/DlgCharSel.h"

DlgCharSel* g_pDlgCharSel = nullptr;

DlgCharSel::DlgCharSel() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharSel = this;
}

DlgCharSel::~DlgCharSel() {
    if (g_pDlgCharSel == this) g_pDlgCharSel = nullptr;
}
