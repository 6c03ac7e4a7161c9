#include "GuiInterfaces/gang/DlgClan_Possie.h"

DlgClan_Possie* g_pDlgClan_Possie = nullptr;

DlgClan_Possie::DlgClan_Possie() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgClan_Possie = this;
}

DlgClan_Possie::~DlgClan_Possie() {
    if (g_pDlgClan_Possie == this) g_pDlgClan_Possie = nullptr;
}
