/*
 * Keeps the global pointer on the newest instance, cleared only by that instance's destructor.
 */
#include "GuiInterfaces/DlgCharHead.h"

DlgCharHead* g_pDlgCharHead = nullptr;

DlgCharHead::DlgCharHead() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharHead = this;
}

DlgCharHead::~DlgCharHead() {
    if (g_pDlgCharHead == this) g_pDlgCharHead = nullptr;
}
