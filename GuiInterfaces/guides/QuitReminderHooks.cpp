#include "GuiInterfaces/guides/QuitReminderHooks.h"

#include "GuiInterfaces/social/DlgFriendPresentBtn.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "scene/ActionRules.h"

namespace quitreminder {

namespace {
constexpr std::uint8_t kGuiShown = 1;
constexpr std::uint8_t kGuiClosed = 2;
} // namespace

void Open(CHUDDialog* dialog) {
    if (CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen()) {
        active->CancelModals();
        active->CloseExclusiveDialogs();
    }
    if (dialog) dialog->ShowExclusive();
}

void OnShown() {
    EnterRule(kRule);
    if (g_pDlgFriendPresentBtn) g_pDlgFriendPresentBtn->ClosePresentDialogs();
    RequestGuiControl(kGuiShown, kGuiControlWindow);
}

void OnHidden() {
    LeaveRule(kRule);
    RequestGuiControl(kGuiClosed, kGuiControlWindow);
}

} // namespace quitreminder
