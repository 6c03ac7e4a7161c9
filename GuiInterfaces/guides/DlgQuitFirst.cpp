#include "GuiInterfaces/guides/DlgQuitFirst.h"

DlgQuitFirst* g_pDlgQuitFirst = nullptr;

DlgQuitFirst::DlgQuitFirst() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgQuitFirst = this;
}

DlgQuitFirst::~DlgQuitFirst() {
    if (g_pDlgQuitFirst == this) g_pDlgQuitFirst = nullptr;
}
