/*
 * The transport version of the invitation dialog: it sends the acceptance itself and hides at
 * once, while the second button postpones before it refuses.
 */
#include "GuiInterfaces/screens/DlgInviteTransport.h"

#include "datalayer/GameData.h"
#include "datalayer/CBuffSpec.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDStringTable.h"
#include "shell/PromptService.h"

namespace {
constexpr std::int32_t kDeadBuffKind = 114;
}

void DlgInviteTransport::Accept() {
    if (!CanAccept()) return;
    // Returns without sending an answer or hiding, so the player can still press either button
    // later.
    if (g_pBuffSpec && g_pBuffSpec->LocalHasBuffKind(kDeadBuffKind)) {
        PromptService_Instance().ShowErrorMessage(2721);
        return;
    }
    SendAccept();
    HideInvite();
}

void DlgInviteTransport::Refuse() {
    // The refusal is sent only after the time-out; before it, the reminder is started.
    if (IsTimedOut())
        SendRefuse();
    else
        StartReminder();
    HideInvite();
}

void DlgInviteTransport::SetButtonCaptions() {
    GetAcceptButton()->SetCaption(GetHUDString("IDS_OK"));
    GetSecondButton()->SetCaption(GetHUDString("IDS_HIDE"));
}

void DlgInviteTransport::SetupText(const InvitePayload& payload) {
    DlgInvite::SetupText(payload);
}
