#include "GuiInterfaces/social/DlgFriendLargess.h"

#include "hudlib/HUDWindow.h"

DlgFriendLargess* g_pDlgFriendLargess = nullptr;

DlgFriendLargess::DlgFriendLargess() {
    g_pDlgFriendLargess = this;
}

DlgFriendLargess::~DlgFriendLargess() {
    if (g_pDlgFriendLargess == this) g_pDlgFriendLargess = nullptr;
}

void DlgFriendLargess::ClearPresentObjects() {
    for (CHUDWindow* present : presents_) present->Show(0);
    presents_.clear();
}

bool DlgFriendLargess::IsAnyPresentVisible() const {
    for (const CHUDWindow* present : presents_)
        if (present->IsVisible()) return true;
    return false;
}
