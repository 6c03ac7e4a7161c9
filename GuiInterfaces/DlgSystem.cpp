/*
 * The system dialog constructed last holds the global pointer until it is destroyed.
 */
#include "GuiInterfaces/DlgSystem.h"

DlgSystem* g_pDlgSystem = nullptr;

DlgSystem::DlgSystem() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSystem = this;
}

DlgSystem::~DlgSystem() {
    if (g_pDlgSystem == this) g_pDlgSystem = nullptr;
}
