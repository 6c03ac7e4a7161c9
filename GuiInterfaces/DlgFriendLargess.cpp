/*
 * Ties the global pointer to the object's lifetime: construction takes it over, destruction
 * releases it if still held.
 */
#include "GuiInterfaces/DlgFriendLargess.h"

DlgFriendLargess* g_pDlgFriendLargess = nullptr;

DlgFriendLargess::DlgFriendLargess() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFriendLargess = this;
}

DlgFriendLargess::~DlgFriendLargess() {
    if (g_pDlgFriendLargess == this) g_pDlgFriendLargess = nullptr;
}
