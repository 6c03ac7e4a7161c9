/*
 * Decides from the local player's life, buffs, game status and visible dialogs whether the player
 * is free to act. One function gives a plain yes or no for changing the server line, the other a
 * number that says what the player is busy with. Both read the same global dialog pointers and go
 * through ShownDialog, but their lists differ, so a dialog or buff added to one is not covered by
 * the other. Neither changes any state.
 */
#include "GuiInterfaces/common/SharedDialogChecks.h"

#include <cstdint>

#include "GuiInterfaces/activities/DlgQuiz.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "GuiInterfaces/trade/DlgMake.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/common/SharedChecks.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDWindow.h"
#include "scene/PlayerMgr.h"

namespace {

constexpr std::uint32_t kSharedDialogBusyStatus = 0x2000;

// A dialog that does not exist counts as not shown, so callers can pass global pointers and lookup
// results without testing them.
bool ShownDialog(const CHUDWindow* dialog) {
    return dialog && dialog->IsVisible();
}

} // namespace

// Each test can only refuse; true is reached when none of them did. Without the server object
// manager the answer is no, whereas GetBusyReason reports -1, the same as free, in that case.
bool CanSwitchServerLine() {
    if (!g_pServerObjectMgr) return false;
    if (LocalPlayerIsDead()) return false;
    for (std::int32_t kind : {9, 10, 109, 110, 111, 112, 113, 202})
        if (LocalPlayerHasBuffKind(kind)) return false;
    for (std::int32_t buff : {300010, 308100, 308101})
        if (LocalPlayerHasBuff(buff)) return false;
    if (HasGameStatus(kSharedDialogBusyStatus)) return false;
    if (g_pMapInstanceDao && g_pMapInstanceDao->GetInstanceList()) return false;
    // The list is built anew on each call, because the pointers change as dialogs come and go and
    // three entries are looked up by name on the world screen. The mall is not among them: an open
    // mall gives busy reason 5 but does not stop a line switch.
    const CHUDWindow* busy[] = {g_pDlgNpcShop,
                                g_pShopBuyGuiProxy,
                                g_pDlgJudge,
                                g_pDlgStallHost,
                                g_pDlgBusiness,
                                FindWorldScreenDialog("DlgBusiness_Buy"),
                                g_pDlgQuiz,
                                g_pDlgMailBox,
                                g_pTalkGuiProxy,
                                g_pDlgTrumpSynthesize,
                                FindWorldScreenDialog("DlgTrumpSynthesize_InnateCheck"),
                                FindWorldScreenDialog("DlgTrumpSynthesize_SpellCheck"),
                                g_pDlgP2PTrade,
                                g_pDlgStorage,
                                g_pDlgSaleAgent,
                                g_pDlgItemAlteration,
                                g_pDlgMake};
    for (const CHUDWindow* dialog : busy)
        if (ShownDialog(dialog)) return false;
    return true;
}

// The order of the tests is the priority, since the first match returns: a dead character with the
// storage open gives 0, not 7. Callers depend on the numbers, so a new reason needs a new number,
// wherever its test is placed.
int GetBusyReason() {
    if (!g_pServerObjectMgr) return -1;
    if (LocalPlayerIsDead()) return 0;
    if (HasGameStatus(kSharedDialogBusyStatus)) return 1;
    if (ShownDialog(g_pDlgItemAlteration)) return 2;
    if (ShownDialog(g_pDlgMake)) return 3;
    if (ShownDialog(g_pDlgNpcShop) || ShownDialog(g_pShopBuyGuiProxy)) return 4;
    if (ShownDialog(g_pMallGuiProxy)) return 5;
    if (ShownDialog(g_pDlgSaleAgent)) return 6;
    if (ShownDialog(g_pDlgStorage)) return 7;
    if (ShownDialog(g_pDlgMailBox)) return 8;
    if (ShownDialog(g_pDlgTrumpSynthesize)) return 9;
    if (ShownDialog(g_pTalkGuiProxy)) return 10;
    if (ShownDialog(g_pDlgP2PTrade)) return 11;
    if (LocalPlayerHasBuff(308100) || LocalPlayerHasBuff(308101)) return 12;
    if (LocalPlayerHasBuffKind(202)) return 13;
    if (ShownDialog(g_pDlgStallHost)) return 14;
    // Kinds 9 and 113 stop a line switch but give no busy reason here.
    for (std::int32_t kind : {10, 109, 110, 111, 112})
        if (LocalPlayerHasBuffKind(kind)) return 15;
    if (ShownDialog(g_pDlgQuiz)) return 16;
    return -1;
}
