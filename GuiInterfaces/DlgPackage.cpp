/*
 * Lets other code reach the newest bag dialog through a global that its destructor clears.
 */
#include "GuiInterfaces/DlgPackage.h"

DlgPackage* g_pDlgPackage = nullptr;

DlgPackage::DlgPackage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPackage = this;
}

DlgPackage::~DlgPackage() {
    if (g_pDlgPackage == this) g_pDlgPackage = nullptr;
}
