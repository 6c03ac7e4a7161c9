/*
 * Publishes the newest spell dialog through a global pointer that its destructor clears.
 */
#include "GuiInterfaces/DlgSpell.h"

DlgSpell* g_pDlgSpell = nullptr;

DlgSpell::DlgSpell() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSpell = this;
}

DlgSpell::~DlgSpell() {
    if (g_pDlgSpell == this) g_pDlgSpell = nullptr;
}
