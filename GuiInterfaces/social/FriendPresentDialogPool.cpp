/*
 * Hands out present dialogs by searching for a hidden one, and makes another only when all are
 * showing.
 */
#include "GuiInterfaces/social/FriendPresentDialogPool.h"

#include "GuiInterfaces/social/DlgFriendLargess.h"
#include "game/screens/CreateScreenDialog.h"
#include "hudlib/HUDInput.h"

namespace {
constexpr int kWorldScreen = 2;
}

// The dialog is not marked as taken: until the caller shows it, the next call can return it again.
DlgFriendLargess* FriendPresentDialogPool::Acquire() {
    for (DlgFriendLargess* dialog : dialogs_)
        if (!dialog->IsVisible()) return dialog;
    DlgFriendLargess* dialog =
        CreateScreenDialog<DlgFriendLargess>("DlgFriendPresent.xml", CHUDInput_Instance().FindScreen(kWorldScreen));
    // A null entry would break the loops, which call through each pointer untested.
    if (dialog) dialogs_.push_back(dialog);
    return dialog;
}

bool FriendPresentDialogPool::IsAnyShown() const {
    for (const DlgFriendLargess* dialog : dialogs_)
        if (dialog->IsVisible()) return true;
    return false;
}
