/*
 * Registers the server list globally, starts it hidden and looks up the chosen server by id.
 */
#include "GuiInterfaces/DlgServerList.h"

DlgServerList* g_pDlgServerList = nullptr;

DlgServerList::DlgServerList() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgServerList = this;
    SetVisibleFlag(0); // the login screen shows it when nobody is logged in
}

DlgServerList::~DlgServerList() {
    if (g_pDlgServerList == this) g_pDlgServerList = nullptr;
}

// Copies out the first entry with the selected id; without a match, out stays untouched.
bool DlgServerList::GetSelectedServer(ServerListEntry& out) const {
    for (const ServerListEntry& entry : servers_)
        if (entry.id == selectedId_) {
            out = entry;
            return true;
        }
    return false;
}
