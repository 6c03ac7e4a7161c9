#include "GuiInterfaces/DlgServerList.h"

DlgServerList* g_pDlgServerList = nullptr;

DlgServerList::DlgServerList() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgServerList = this;
    SetVisibleFlag(0); // the login screen shows it when nobody is logged in
}

DlgServerList::~DlgServerList() {
    if (g_pDlgServerList == this) g_pDlgServerList = nullptr;
}
