#include "GuiInterfaces/gang/DlgGangStorage.h"

DlgGangStorage* g_pDlgGangStorage = nullptr;

DlgGangStorage::DlgGangStorage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangStorage = this;
}

DlgGangStorage::~DlgGangStorage() {
    if (g_pDlgGangStorage == this) g_pDlgGangStorage = nullptr;
}
