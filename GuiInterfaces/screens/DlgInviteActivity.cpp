/*
 * The activity version of the invitation dialog: accepting goes through two checks before the base
 * class takes over, and the second button refuses only once the invitation counts as timed out.
 */
#include "GuiInterfaces/screens/DlgInviteActivity.h"

#include "datalayer/GameData.h"
#include "datalayer/CBuffSpec.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDStringTable.h"
#include "shell/PromptService.h"

namespace {
constexpr std::int32_t kDeadBuffKind = 114;
}

void DlgInviteActivity::Accept() {
    if (!CanAccept()) return;
    if (g_pBuffSpec && g_pBuffSpec->LocalHasBuffKind(kDeadBuffKind)) {
        PromptService_Instance().ShowErrorMessage(9559);
        return;
    }
    DlgInvite::Accept();
    if (IsTimedOut()) HideInvite();
}

void DlgInviteActivity::Refuse() {
    // Until the time-out this button starts the reminder instead of sending a refusal.
    if (IsTimedOut())
        SendRefuse();
    else
        StartReminder();
    HideInvite();
}

void DlgInviteActivity::SetButtonCaptions() {
    GetAcceptButton()->SetCaption(GetHUDString("IDS_OK"));
    GetSecondButton()->SetCaption(GetHUDString("IDS_HIDE"));
}

void DlgInviteActivity::SetupText(const InvitePayload& payload) {
    DlgInvite::SetupText(payload);
}
