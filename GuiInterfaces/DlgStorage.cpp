/*
 * Tracks the newest storage dialog globally and clears the pointer when that instance dies.
 */
#include "GuiInterfaces/DlgStorage.h"

DlgStorage* g_pDlgStorage = nullptr;

DlgStorage::DlgStorage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgStorage = this;
}

DlgStorage::~DlgStorage() {
    if (g_pDlgStorage == this) g_pDlgStorage = nullptr;
}
