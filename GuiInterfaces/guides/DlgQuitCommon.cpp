#include "GuiInterfaces/guides/DlgQuitCommon.h"

DlgQuitCommon* g_pDlgQuitCommon = nullptr;

DlgQuitCommon::DlgQuitCommon() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgQuitCommon = this;
}

DlgQuitCommon::~DlgQuitCommon() {
    if (g_pDlgQuitCommon == this) g_pDlgQuitCommon = nullptr;
}
