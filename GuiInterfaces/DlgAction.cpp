/*
 * Registers the latest instance globally; an older one's destructor leaves it alone.
 */
#include "GuiInterfaces/DlgAction.h"

DlgAction* g_pDlgAction = nullptr;

DlgAction::DlgAction() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgAction = this;
}

DlgAction::~DlgAction() {
    if (g_pDlgAction == this) g_pDlgAction = nullptr;
}
