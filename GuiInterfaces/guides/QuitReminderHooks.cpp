/*
 * Opens a quit reminder over the active screen, checks that its answer was awaited, and reports
 * its showing and hiding. OnShown and OnHidden form a pair: the rule entered by the first is left
 * by the second, and the server hears of both.
 */
#include "GuiInterfaces/guides/QuitReminderHooks.h"

#include "GuiInterfaces/social/DlgFriendPresentBtn.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"

namespace quitreminder {

namespace {
constexpr std::uint8_t kGuiShown = 1;
constexpr std::uint8_t kGuiClosed = 2;
} // namespace

void Open(CHUDDialog* dialog) {
    if (CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen()) {
        // The clearing comes first because the reminder itself opens as an exclusive dialog and
        // would otherwise be among those closed.
        active->CancelModals();
        active->CloseExclusiveDialogs();
    }
    if (dialog) dialog->ShowExclusive();
}

bool TakeAnswer(const char* dialog) {
    // Without a guide manager the answer is refused as well.
    if (g_pGuideManage && g_pGuideManage->TakeQuitAnswer()) return true;
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("%s: a quit reminder nobody asked for was refused", dialog).c_str());
    return false;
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
