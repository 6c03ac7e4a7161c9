/*
 * Builds the in-world screen's dialogs and decides which of them survive the end of a session.
 * CreateDialogs sets up three global helpers and, depending on timing_, makes the dialogs at once
 * or leaves them to EnsureDialogs; both ways go through MakeDialogs, which does its work once.
 * NoteStanding then records the visible windows in standing_, OnSessionBegun retakes that record
 * once, and OnSessionEnded closes visible dialogs that are neither in it nor marked as kept. The
 * remaining methods extend the desktop's show, hide and drag handling with the shrink effect and
 * the placing of side windows.
 */
#include "screens/ScreenWorld.h"

#include "game/maps/MapPackWatcher.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/screens/ControlPath.h"
#include "screens/ShrinkToCtrl.h"
#include "game/screens/CreateScreenDialog.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/activities/DlgActivityInfo.h"
#include "GuiInterfaces/activities/DlgActivityTrack.h"
#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/screens/DlgBulletin.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/chat/DlgChatInput.h"
#include "GuiInterfaces/chat/DlgChatItemTips.h"
#include "GuiInterfaces/chat/DlgChatP2PMin.h"
#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/chat/DlgChatChannel.h"
#include "GuiInterfaces/chat/DlgChatFace.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/gang/DlgClanEasyJoin.h"
#include "GuiInterfaces/gang/DlgClan_Possie.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/trade/DlgCurrencyCharge.h"
#include "GuiInterfaces/trade/DlgCurrencyExchange.h"
#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/character/DlgEquipCompare.h"
#include "GuiInterfaces/trade/DlgExpRecoup.h"
#include "GuiInterfaces/combat/DlgFastRide.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/partner/DlgFellowFriends.h"
#include "GuiInterfaces/partner/DlgFellowLog.h"
#include "GuiInterfaces/character/DlgFray.h"
#include "GuiInterfaces/social/DlgFriendPresentBtn.h"
#include "GuiInterfaces/gang/DlgGangAppoint.h"
#include "GuiInterfaces/gang/DlgGangBankAuthority.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Choose.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Scoreboard.h"
#include "GuiInterfaces/gang/DlgGangBuilding.h"
#include "GuiInterfaces/gang/DlgGangInquire.h"
#include "GuiInterfaces/gang/DlgGangManage.h"
#include "GuiInterfaces/gang/DlgGangMonger.h"
#include "GuiInterfaces/gang/DlgGangStorage.h"
#include "GuiInterfaces/gang/DlgGangStorageAuthority.h"
#include "GuiInterfaces/gang/DlgGangActivity.h"
#include "GuiInterfaces/gang/DlgGangDispatch.h"
#include "GuiInterfaces/gang/DlgGangTechnology.h"
#include "GuiInterfaces/trade/DlgGoldTrade.h"
#include "GuiInterfaces/trade/DlgGoldTradeBuy.h"
#include "GuiInterfaces/trade/DlgGoldTradeEntrustBuy.h"
#include "GuiInterfaces/trade/DlgGoldTradeEntrustSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemand.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandDone.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandTimeout.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleDone.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleTimeout.h"
#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "GuiInterfaces/guides/DlgGrowAssistNtfy.h"
#include "GuiInterfaces/guides/DlgGuideBubble.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/pvp/DlgGuildBattle.h"
#include "GuiInterfaces/gang/DlgGuildChallenge.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "GuiInterfaces/mall/DlgInsufGold.h"
#include "GuiInterfaces/character/DlgIntonate.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgItemPassword.h"
#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "GuiInterfaces/trade/DlgLaborage.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mail/DlgMailViewer.h"
#include "GuiInterfaces/trade/DlgMake.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/screens/DlgMessage_IDLink.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "GuiInterfaces/screens/DlgMiddlePromptb.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "GuiInterfaces/mail/DlgMobileTelephoneMail.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgOLReward.h"
#include "GuiInterfaces/guides/DlgOperatePlacardMini.h"
#include "GuiInterfaces/guides/DlgOperationPlacard.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/pvp/DlgPVPNeedle.h"
#include "GuiInterfaces/pvp/DlgPVPRevenge.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"
#include "GuiInterfaces/combat/DlgPetShortcutBar.h"
#include "GuiInterfaces/combat/DlgPickUpSetting.h"
#include "GuiInterfaces/character/DlgPlayerBuff.h"
#include "GuiInterfaces/players/DlgPlayerHint.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/ShrinkToCtrlPanel.h"
#include "GuiInterfaces/guides/DlgQuitCommon.h"
#include "GuiInterfaces/guides/DlgQuitFirst.h"
#include "GuiInterfaces/activities/DlgQuiz.h"
#include "GuiInterfaces/items/DlgRandomResult.h"
#include "GuiInterfaces/activities/DlgRank.h"
#include "GuiInterfaces/guides/DlgRankReward.h"
#include "GuiInterfaces/screens/DlgRebirth.h"
#include "GuiInterfaces/login/DlgRename.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/guides/DlgShowGainItem.h"
#include "GuiInterfaces/combat/DlgSkillGet.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStallHost_Mode.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/trade/StallBuyDialog.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "GuiInterfaces/settings/DlgSystOpt.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/activities/DlgTreasureBox.h"
#include "GuiInterfaces/activities/DlgTreasurePrize.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"
#include "GuiInterfaces/pvp/DlgTussleQueue.h"
#include "GuiInterfaces/pvp/DlgTussleResult.h"
#include "GuiInterfaces/pvp/DlgTussleState.h"
#include "GuiInterfaces/guides/DlgTyroReward.h"
#include "GuiInterfaces/login/DlgVerifyCode.h"
#include "GuiInterfaces/login/DlgVerifyPic.h"
#include "GuiInterfaces/character/DlgVip_MiniBtn.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/team/TeamGuiProxy.h"
#include "hudlib/HUDManager.h"

// The helpers are globals but belong to this screen, which makes them in CreateDialogs. Each
// pointer is cleared after its delete, so code that tests it, as OnDialogDragged does, does not
// reach a dead object. This body runs before the base desktop is torn down, so the helpers are
// already gone by then.
ScreenWorld::~ScreenWorld() {
    delete g_pSideWindowRegistry;
    g_pSideWindowRegistry = nullptr;
    delete g_pTussleSignTracker;
    g_pTussleSignTracker = nullptr;
    delete g_pMapPackWatcher; // clears the global itself
    g_pMapPackWatcher = nullptr;
}

bool ScreenWorld::CreateDialogs() {
    // The helpers are made before any dialog and outside the timing test, so they exist under
    // either timing and a dialog can find them while it is being made. The null tests let a
    // repeated call keep the existing ones instead of leaking them.
    if (!g_pSideWindowRegistry) g_pSideWindowRegistry = new SideWindowRegistry();
    if (!g_pTussleSignTracker) g_pTussleSignTracker = new TussleSignTracker();
    if (!g_pMapPackWatcher) new MapPackWatcher(); // becomes g_pMapPackWatcher
    // With any other timing no dialog exists until EnsureDialogs is called. This path does not run
    // madeHook_, and the method returns true even if some dialogs could not be made, unlike
    // ScreenLogin::CreateDialogs, which gives up at the first failure.
    if (timing_ == DialogTiming::AtStart) {
        MakeDialogs();
        NoteStanding();
    }
    return true;
}

// The late way to the dialogs, cheap to call again because it returns at once when they exist. The
// order matters: the hook needs the finished dialogs, and the standing record comes last so that
// it includes whatever the hook shows and leaves out whatever it hides.
void ScreenWorld::EnsureDialogs() {
    // A dialog made here may look for the others while they are being made: that finds what exists.
    if (made_ || making_) return;
    MakeDialogs();
    // The hook is optional. It runs with made_ already true, so a call back into EnsureDialogs
    // from inside it returns at once instead of building again.
    if (madeHook_) madeHook_();
    NoteStanding();
}

void ScreenWorld::MakeDialogs() {
    // Tested here as well because CreateDialogs comes in without the guard of EnsureDialogs. A
    // second pass would make a second copy of each dialog.
    if (made_ || making_) return;
    // Set before the first dialog, since making one may lead back to EnsureDialogs. If creating
    // DlgSpell did so, the nested call would return at once, and DlgSpell could find at most the
    // six dialogs asked for before it, not DlgProperty or those further down. A dialog that looks
    // for another while being made must therefore stand below it in this list.
    making_ = true;
    // A dialog that cannot be made has printed why; the next one follows.
    CreateScreenDialog<ChatView>("DlgChat_Top.xml", this);
    // ChatView is made twice, once for each layout, so the class alone does not tell the two
    // windows apart.
    CreateScreenDialog<ChatView>("DlgChat_Bottom.xml", this);
    CreateScreenDialog<DlgChatInput>("DlgChat_Input.xml", this);
    CreateScreenDialog<DlgChatChannel>("DlgChat_Channel.xml", this);
    CreateScreenDialog<DlgChatFace>("DlgChat_Face.xml", this);
    CreateScreenDialog<DlgChatP2PMin>("DlgChat_P2p_Mini.xml", this);
    CreateScreenDialog<DlgSpell>("DlgSpell.xml", this);
    CreateScreenDialog<DlgProperty>("DlgProperty.xml", this);
    CreateScreenDialog<DlgVip_MiniBtn>("DlgVip_MiniBtn.xml", this);
    // Class and layout names need not match, as here. The pairing is stated in these calls, so
    // renaming a layout file means changing its string here too.
    CreateScreenDialog<TeamGuiProxy>("DlgTeammate.xml", this);
    CreateScreenDialog<DlgPackage>("DlgPackage.xml", this);
    CreateScreenDialog<TalkGuiProxy>("DlgNPCconverse.xml", this);
    CreateScreenDialog<DlgCurrencyCharge>("DlgCurrencyCharge.xml", this);
    CreateScreenDialog<DlgCurrencyExchange>("DlgCurrencyExchange.xml", this);
    CreateScreenDialog<DlgSystemPrompt>("DlgSystem_Prompt.xml", this);
    CreateScreenDialog<DlgMiddlePrompt>("DlgMiddlePrompt.xml", this);
    CreateScreenDialog<DlgMiddlePromptb>("DlgMiddlePromptb.xml", this);
    CreateScreenDialog<DlgBulletin>("DlgBulletin.xml", this);
    CreateScreenDialog<DlgSkillGet>("DlgSkillGet.xml", this);
    CreateScreenDialog<DlgTrumpShortcutBar>("DlgTrumpShortcutBar.xml", this);
    // The width is read once, while the dialogs are being made. Exactly 1024 counts as wide and
    // 1023 does not, so a width of 800 takes the _8X6 layout. A later change of resolution does
    // not swap the bar, because made_ prevents a second pass.
    const bool wide = CHUDManager_Instance().GetScreenSize().width >= 1024;
    CreateScreenDialog<DlgShortcutBar>(wide ? "DlgShortcutBar.xml" : "DlgShortcutBar_8X6.xml", this);
    // Another pair whose names differ: a search for the class name will not lead to
    // DlgValidate.xml.
    CreateScreenDialog<DlgMobileTelephoneMail>("DlgValidate.xml", this);
    CreateScreenDialog<DlgCharHead>("DlgChar_Head.xml", this);
    CreateScreenDialog<DlgPlayerBuff>("DlgChar_Buff.xml", this);
    CreateScreenDialog<DlgSociality>("DlgSocial.xml", this);
    CreateScreenDialog<DlgSystem>("DlgSystem.xml", this);
    CreateScreenDialog<DlgQuitFirst>("DlgQuit_First.xml", this);
    CreateScreenDialog<DlgQuitCommon>("DlgQuit_Common.xml", this);
    CreateScreenDialog<DlgSaleAgent>("DlgSaleAgent.xml", this);
    CreateScreenDialog<DlgIntonate>("DlgIntonate.xml", this);
    CreateScreenDialog<DlgMiniMap>("DlgMiniMap.xml", this);
    CreateScreenDialog<DlgRebirth>("DlgRebirth.xml", this);
    CreateScreenDialog<DlgTarget>("DlgTarget.xml", this);
    CreateScreenDialog<DlgP2PTrade>("DlgP2PTrade.xml", this);
    CreateScreenDialog<DlgStorage>("DlgStorage.xml", this);
    CreateScreenDialog<MissionGuiProxy>("DlgMission.xml", this);
    CreateScreenDialog<MissionTrackGuiProxy>("DlgMissionTrack.xml", this);
    CreateScreenDialog<DlgActivityTrack>("DlgActivityTrack.xml", this);
    CreateScreenDialog<DlgNpcShop>("DlgNPCShop.xml", this);
    CreateScreenDialog<ShopBuyGuiProxy>("DlgNPCShop_Buy.xml", this);
    CreateScreenDialog<DlgPetShortcutBar>("DlgPetShortcutBar.xml", this);
    CreateScreenDialog<DlgItemAlteration>("DlgItemAlteration.xml", this);
    CreateScreenDialog<DlgJudge>("DlgJudge.xml", this);
    CreateScreenDialog<DlgPVPNeedle>("DlgPVPNeedle.xml", this);
    // This layout name has an underscore straight after Dlg, unlike the others in the list, so a
    // search for names of the usual form misses it.
    CreateScreenDialog<DlgFray>("Dlg_Equipment_Life.xml", this);
    CreateScreenDialog<DlgAction>("DlgAction.xml", this);
    CreateScreenDialog<DlgClan_Possie>("DlgClan_Possie.xml", this);
    CreateScreenDialog<DlgTrumpSynthesize>("DlgTrumpSynthesize.xml", this);
    CreateScreenDialog<DlgTrumpSynthesizeInnateCheck>("DlgTrumpSynthesize_InnateCheck.xml", this);
    CreateScreenDialog<DlgTrumpSynthesizeSpellCheck>("DlgTrumpSynthesize_SpellCheck.xml", this);
    CreateScreenDialog<DlgGoldTrade>("DlgGoldTrade.xml", this);
    CreateScreenDialog<DlgGoldTradeEntrustBuy>("DlgGoldTrade_EntrustBuy.xml", this);
    CreateScreenDialog<DlgGoldTradeEntrustSale>("DlgGoldTrade_EntrustSale.xml", this);
    // The three withdraw-demand dialogs are separate classes with a layout each, and so are the
    // three withdraw-sale ones below. Their strings differ just in the ending, so a mix-up would
    // still compile and show the wrong layout.
    CreateScreenDialog<DlgGoldTradeWithdrawDemandDone>("DlgGoldTrade_WithdrawDemandDone.xml", this);
    CreateScreenDialog<DlgGoldTradeWithdrawDemand>("DlgGoldTrade_WithdrawDemand.xml", this);
    CreateScreenDialog<DlgGoldTradeWithdrawDemandTimeout>("DlgGoldTrade_WithdrawDemandTimeout.xml", this);
    CreateScreenDialog<DlgGoldTradeWithdrawSaleDone>("DlgGoldTrade_WithdrawSaleDone.xml", this);
    CreateScreenDialog<DlgGoldTradeWithdrawSale>("DlgGoldTrade_WithdrawSale.xml", this);
    CreateScreenDialog<DlgGoldTradeWithdrawSaleTimeout>("DlgGoldTrade_WithdrawSaleTimeout.xml", this);
    CreateScreenDialog<DlgGoldTradeBuy>("DlgGoldTrade_Buy.xml", this);
    CreateScreenDialog<DlgGoldTradeSale>("DlgGoldTrade_Sale.xml", this);
    CreateScreenDialog<DlgSystOpt>("DlgSystOpt.xml", this);
    CreateScreenDialog<DlgPlayerHint>("DlgPlayerHint.xml", this);
    CreateScreenDialog<DlgGuideSystem>("DlgGuide.xml", this);
    CreateScreenDialog<DlgDaylyAssistant>("DlgGuideDaily.xml", this);
    CreateScreenDialog<DlgActivityInfo>("DlgActivityInfo.xml", this);
    CreateScreenDialog<DlgQuiz>("DlgQuiz.xml", this);
    CreateScreenDialog<DlgRank>("DlgRank.xml", this);
    CreateScreenDialog<DlgRankReward>("DlgRankReward.xml", this);
    CreateScreenDialog<DlgChatItemTips>("DlgChatItemTips.xml", this);
    CreateScreenDialog<DlgOLReward>("DlgOLReward.xml", this);
    CreateScreenDialog<DlgTreasureBox>("DlgTreasureBox.xml", this);
    CreateScreenDialog<DlgTreasurePrize>("DlgTreasurePrize.xml", this);
    CreateScreenDialog<DlgGangAppoint>("DlgGangAppoint.xml", this);
    CreateScreenDialog<DlgGangTechnology>("DlgGang_Technology.xml", this);
    CreateScreenDialog<DlgGangManage>("DlgGangManage.xml", this);
    CreateScreenDialog<DlgGangMonger>("DlgGang_Monger.xml", this);
    CreateScreenDialog<DlgClanEasyJoin>("DlgClan_Join.xml", this);
    CreateScreenDialog<DlgGangInquire>("DlgGang_Inquire.xml", this);
    CreateScreenDialog<DlgGangDispatch>("DlgGang_Dispatch.xml", this);
    CreateScreenDialog<DlgGangActivity>("DlgGang_Activity.xml", this);
    CreateScreenDialog<MallGuiProxy>("DlgMall.xml", this);
    CreateScreenDialog<MallBuyGui>("DlgMall_Buy.xml", this);
    CreateScreenDialog<DlgBusiness>("DlgBusiness.xml", this);
    CreateScreenDialog<DlgBusiness_Buy>("DlgBusiness_Buy.xml", this);
    CreateScreenDialog<DlgMake>("DlgMake.xml", this);
    CreateScreenDialog<DlgPlayerView>("DlgPlayerView.xml", this);
    CreateScreenDialog<DlgStallHost>("DlgStallHost.xml", this);
    CreateScreenDialog<DlgStall_SetUniPrice>("DlgStall_SetUniPrice.xml", this);
    CreateScreenDialog<DlgStallHost_Mode>("DlgStallHost_Mode.xml", this);
    CreateScreenDialog<StallBuyDialog>("DlgStall_Buy.xml", this);
    CreateScreenDialog<DlgMailBox>("DlgMail.xml", this);
    CreateScreenDialog<DlgMailViewer>("DlgMail_Open.xml", this);
    CreateScreenDialog<DlgFriendPresentBtn>("DlgFriendPresent_Btn.xml", this);
    CreateScreenDialog<DlgItemSplit>("DlgItemSplit.xml", this);
    CreateScreenDialog<DlgMallView>("DlgMallView.xml", this);
    CreateScreenDialog<DlgGangBuilding>("DlgGangBuilding.xml", this);
    CreateScreenDialog<DlgTransportBee>("DlgTransport.xml", this);
    CreateScreenDialog<DlgGuideBubble>("DlgGuide_MiniMapPrompt.xml", this);
    CreateScreenDialog<DlgGangStorage>("DlgGangStorage.xml", this);
    // The names cross over in this pair: the bank class takes the MoneyRightSet layout and the
    // storage class below takes the ItemRightSet one.
    CreateScreenDialog<DlgGangBankAuthority>("DlgGangStorage_MoneyRightSet.xml", this);
    CreateScreenDialog<DlgGangStorageAuthority>("DlgGangStorage_ItemRightSet.xml", this);
    CreateScreenDialog<DlgFellow>("DlgFellow.xml", this);
    CreateScreenDialog<DlgFellowFriends>("DlgFellow_List.xml", this);
    CreateScreenDialog<DlgFellowLog>("DlgFellow_Note.xml", this);
    CreateScreenDialog<DlgMessage_IDLink>("DlgMessage_IDLink.xml", this);
    // Here the classes say Guild where the layouts say Gang, and DlgGuildChallenge goes with the
    // Achievement layout.
    CreateScreenDialog<DlgGuildChallenge>("DlgGangAchievement.xml", this);
    CreateScreenDialog<DlgGuildBattle>("DlgGangBattle.xml", this);
    CreateScreenDialog<DlgGangBattle_Choose>("DlgGangBattle_Choose.xml", this);
    CreateScreenDialog<DlgGangBattle_Scoreboard>("DlgGangBattle_Scoreboard.xml", this);
    CreateScreenDialog<DlgMissionMap>("DlgMissionMap.xml", this);
    CreateScreenDialog<DlgBugleInput>("DlgChat_Speaker.xml", this);
    CreateScreenDialog<DlgSpeakerView>("DlgChat_SpeakerView.xml", this);
    CreateScreenDialog<DlgMiddlePromptState>("DlgMiddlePromptState.xml", this);
    CreateScreenDialog<DlgPVPRevenge>("DlgPVPRevenge.xml", this);
    CreateScreenDialog<DlgPickUpSetting>("DlgAutoPickUp.xml", this);
    CreateScreenDialog<DlgPeaceDuel>("DlgPeaceDuelTime.xml", this);
    CreateScreenDialog<DlgVerifyPic>("DlgVrfyPic.xml", this);
    // ScreenLogin makes the same class from the same layout. Each screen passes itself as the
    // owner argument, so the two are separate instances, and code that wants one must ask the
    // right screen.
    CreateScreenDialog<DlgVerifyCode>("DlgVrfyCode.xml", this);
    CreateScreenDialog<DlgInstanceQueue>("DlgInstanceTeam.xml", this);
    CreateScreenDialog<DlgTussleQueue>("DlgPVPWait.xml", this);
    CreateScreenDialog<DlgTussleResult>("DlgTussle_Result.xml", this);
    CreateScreenDialog<DlgTussleState>("DlgTussle_Scoreboard.xml", this);
    CreateScreenDialog<DlgFastRide>("DlgRide.xml", this);
    CreateScreenDialog<DlgTyroReward>("DlgReward_NewHand.xml", this);
    CreateScreenDialog<DlgEquipCompare>("DlgEquipCompare.xml", this);
    CreateScreenDialog<DlgGrowAssist>("DlgGrowAssist.xml", this);
    CreateScreenDialog<DlgGrowAssistNtfy>("DlgGrowAssist_MiniBtn.xml", this);
    CreateScreenDialog<DlgExpRecoup>("DlgExpRecoup.xml", this);
    CreateScreenDialog<DlgLaborage>("DlgSalary.xml", this);
    CreateScreenDialog<DlgClosePlayers>("DlgClosePlayers.xml", this);
    CreateScreenDialog<DlgOperationPlacard>("DlgOperationPlacard.xml", this);
    CreateScreenDialog<DlgOperatePlacardMini>("DlgOperationPlacard_MiniBtn.xml", this);
    CreateScreenDialog<DlgShowGainItem>("DlgGetItem.xml", this);
    CreateScreenDialog<DlgItemPassword>("DlgItemPassword.xml", this);
    CreateScreenDialog<DlgInsufGold>("DlgConsumptionGuide.xml", this);
    CreateScreenDialog<DlgRandomResult>("DlgRandomResult.xml", this);
    CreateScreenDialog<DlgRename>("DlgReName.xml", this);
    // made_ becomes true even if some dialogs failed, so a failed one is not tried again by a
    // later EnsureDialogs.
    making_ = false;
    made_ = true;
}

// Records the windows visible right now as the ones that belong on the screen between sessions.
// The set holds plain pointers used for comparison in OnSessionEnded; it does not own the windows
// or keep them alive.
void ScreenWorld::NoteStanding() {
    // Starting from empty drops a window that was visible at an earlier record and has been hidden
    // since.
    standing_.clear();
    for (CHUDWindow* window : GetDialogs())
        if (window && window->IsVisible()) standing_.insert(window);
}

// Retakes the record at the first session that begins with the dialogs made, replacing the one
// taken right after they were built. Later sessions leave it alone, so a dialog the player has
// open when a second session begins does not turn into a standing one.
void ScreenWorld::OnSessionBegun() {
    // When the dialogs are not made yet, nothing is decided and standingDecided_ stays false. With
    // late timing, a session that begins before EnsureDialogs therefore leaves the decision to the
    // next one that begins after it.
    if (standingDecided_ || !made_) return;
    NoteStanding();
    standingDecided_ = true;
}

// Brings the screen back towards its standing state by closing what was opened since the record
// was taken. It closes windows but does not reopen a standing one that has been hidden in the
// meantime.
void ScreenWorld::OnSessionEnded() {
    ClosePopups();
    // The loop runs over its own copy of the list, so whatever Close does to the desktop's list
    // cannot upset the iteration. The copy protects the pointers' container, not the windows: a
    // Close must not destroy another dialog that is still to be visited.
    const std::vector<CHUDWindow*> dialogs = GetDialogs();
    for (CHUDWindow* window : dialogs) {
        // The null test comes first because the later ones use the pointer. As an example, a
        // shortcut bar visible when the record was taken is found in standing_ and stays, while a
        // mailbox opened afterwards gets through to the tests below.
        if (!window || !IsDialog(window) || !window->IsVisible() || standing_.count(window)) continue;
        CHUDDialog* dialog = window->AsHUDDialog();
        // The null test guards the call after it. A dialog that says it is kept across sessions
        // stays open even though it is not in the standing record.
        if (!dialog || dialog->IsKeptAcrossSessions()) continue;
        dialog->Close();
    }
}

// The base desktop handles the change first, for showing and hiding alike; the shrink effect is an
// addition for hiding alone.
void ScreenWorld::OnDialogShowHide(CHUDDialog* dialog, bool shown) {
    CHUDDesktop::OnDialogShowHide(dialog, shown);
    if (!shown) ShrinkToCtrl(dialog);
}

// Looks through the overlays for a widget that can serve this window: one that already has it as
// its source, or one that is hidden and so free for reuse. The first match in overlay order is
// returned, and null means that none is available.
ShrinkToCtrlPanel* ScreenWorld::FindFlyWidget(CHUDWindow* window) const {
    for (CHUDWindow* overlay : GetOverlays()) {
        // The type id sorts out other overlays cheaply. The cast then confirms the class, and
        // gives null rather than a wrong pointer if an id were ever shared.
        if (overlay->GetTypeID() != ShrinkToCtrlPanel::kTypeId) continue;
        auto* widget = dynamic_cast<ShrinkToCtrlPanel*>(overlay);
        // A visible widget whose source is another window fails both halves of the test, so one in
        // use is not taken away from its window.
        if (widget && (widget->GetSource() == window || !widget->IsVisible())) return widget;
    }
    return nullptr;
}

// The base desktop goes first, and since args is passed by reference, the side windows are placed
// from whatever it leaves there.
void ScreenWorld::OnDialogDragged(CHUDDialogDragArgs& args) {
    CHUDDesktop::OnDialogDragged(args);
    // The registry is null before CreateDialogs has run, and a drag then gets the base handling
    // alone.
    if (g_pSideWindowRegistry) g_pSideWindowRegistry->PlaceLeftOf(args.window);
}
