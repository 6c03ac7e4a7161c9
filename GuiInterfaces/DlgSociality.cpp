/*
 * Keeps the global pointing at the newest instance until that one is destroyed.
 */
#include "GuiInterfaces/DlgSociality.h"

DlgSociality* g_pDlgSociality = nullptr;

DlgSociality::DlgSociality() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSociality = this;
}

DlgSociality::~DlgSociality() {
    if (g_pDlgSociality == this) g_pDlgSociality = nullptr;
}
