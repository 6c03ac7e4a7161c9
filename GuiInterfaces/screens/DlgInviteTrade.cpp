/*
 * Accepting a trade invitation turns into a refusal when the action rules block trading.
 */
#include "GuiInterfaces/screens/DlgInviteTrade.h"

#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"

namespace {
constexpr std::int32_t kActionTrade = 119;
}

void DlgInviteTrade::Accept() {
    if (!CanAccept()) return;
    if (IsActionBlocked(kActionTrade, true)) {
        // Unlike a failed CanAccept(), which just returns, this path answers the inviter.
        SendRefuse();
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_DLG_P2PTRADE_LIMITED"), -1);
        return;
    }
    SendAccept();
}
