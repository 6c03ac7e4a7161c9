/*
 * Fills the in-game screen with its dialogs and adds the handling of hidden and dragged ones.
 * CreateDialogs first sets up three helper objects held in globals, then runs a long list of
 * CreateScreenDialog calls that each pair a dialog class with a layout. Later the desktop's show,
 * hide and drag events arrive in the overrides, which let the base class act first and then start
 * the shrink effect or call on the side window registry. The destructor deletes the helpers and
 * nulls their globals, and the code here that uses them tests for null.
 */
#include "game/screens/ScreenWorld.h"

#include "game/maps/MapPackWatcher.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/screens/ControlPath.h"
#include "game/screens/CreateScreenDialog.h"
#include "game/screens/SideWindowRegistry.h"
#include "GuiInterfaces/DlgAction.h"
#include "GuiInterfaces/DlgActivityInfo.h"
#include "GuiInterfaces/DlgActivityTrack.h"
#include "GuiInterfaces/DlgBugleInput.h"
#include "GuiInterfaces/DlgBulletin.h"
#include "GuiInterfaces/DlgBusiness.h"
#include "GuiInterfaces/DlgBusiness_Buy.h"
#include "GuiInterfaces/DlgCharHead.h"
#include "GuiInterfaces/DlgChatInput.h"
#include "GuiInterfaces/DlgChatItemTips.h"
#include "GuiInterfaces/DlgChatP2PMin.h"
#include "GuiInterfaces/DlgChatView.h"
#include "GuiInterfaces/DlgChat_Channel.h"
#include "GuiInterfaces/DlgChat_Face.h"
#include "GuiInterfaces/DlgChat_SpeakerView.h"
#include "GuiInterfaces/DlgClanEasyJoin.h"
#include "GuiInterfaces/DlgClan_Possie.h"
#include "GuiInterfaces/DlgClosePlayers.h"
#include "GuiInterfaces/DlgCurrencyCharge.h"
#include "GuiInterfaces/DlgCurrencyExchange.h"
#include "GuiInterfaces/DlgDaylyAssistant.h"
#include "GuiInterfaces/DlgEquipCompare.h"
#include "GuiInterfaces/DlgExpRecoup.h"
#include "GuiInterfaces/DlgFastRide.h"
#include "GuiInterfaces/DlgFellow.h"
#include "GuiInterfaces/DlgFellowFriends.h"
#include "GuiInterfaces/DlgFellowLog.h"
#include "GuiInterfaces/DlgFray.h"
#include "GuiInterfaces/DlgFriendPresent_Btn.h"
#include "GuiInterfaces/DlgGangAppoint.h"
#include "GuiInterfaces/DlgGangBankAuthority.h"
#include "GuiInterfaces/DlgGangBattle_Choose.h"
#include "GuiInterfaces/DlgGangBattle_Scoreboard.h"
#include "GuiInterfaces/DlgGangBuilding.h"
#include "GuiInterfaces/DlgGangInquire.h"
#include "GuiInterfaces/DlgGangManage.h"
#include "GuiInterfaces/DlgGangMonger.h"
#include "GuiInterfaces/DlgGangStorage.h"
#include "GuiInterfaces/DlgGangStorageAuthority.h"
#include "GuiInterfaces/DlgGang_Activity.h"
#include "GuiInterfaces/DlgGang_Dispatch.h"
#include "GuiInterfaces/DlgGang_Technology.h"
#include "GuiInterfaces/DlgGoldTrade.h"
#include "GuiInterfaces/DlgGoldTradeBuy.h"
#include "GuiInterfaces/DlgGoldTradeEntrustBuy.h"
#include "GuiInterfaces/DlgGoldTradeEntrustSale.h"
#include "GuiInterfaces/DlgGoldTradeSale.h"
#include "GuiInterfaces/DlgGoldTradeWithdrawDemand.h"
#include "GuiInterfaces/DlgGoldTradeWithdrawDemandDone.h"
#include "GuiInterfaces/DlgGoldTradeWithdrawDemandTimeout.h"
#include "GuiInterfaces/DlgGoldTradeWithdrawSale.h"
#include "GuiInterfaces/DlgGoldTradeWithdrawSaleDone.h"
#include "GuiInterfaces/DlgGoldTradeWithdrawSaleTimeout.h"
#include "GuiInterfaces/DlgGrowAssist.h"
#include "GuiInterfaces/DlgGrowAssistNtfy.h"
#include "GuiInterfaces/DlgGuideBubble.h"
#include "GuiInterfaces/DlgGuideSystem.h"
#include "GuiInterfaces/DlgGuildBattle.h"
#include "GuiInterfaces/DlgGuildChallenge.h"
#include "GuiInterfaces/DlgInstanceQueue.h"
#include "GuiInterfaces/DlgInsufGold.h"
#include "GuiInterfaces/DlgIntonate.h"
#include "GuiInterfaces/DlgItemAlteration.h"
#include "GuiInterfaces/DlgItemPassword.h"
#include "GuiInterfaces/DlgItemSplit.h"
#include "GuiInterfaces/DlgJudge.h"
#include "GuiInterfaces/DlgLaborage.h"
#include "GuiInterfaces/DlgMailBox.h"
#include "GuiInterfaces/DlgMailViewer.h"
#include "GuiInterfaces/DlgMake.h"
#include "GuiInterfaces/DlgMallView.h"
#include "GuiInterfaces/DlgMessage_IDLink.h"
#include "GuiInterfaces/DlgMiddlePrompt.h"
#include "GuiInterfaces/DlgMiddlePromptState.h"
#include "GuiInterfaces/DlgMiddlePromptb.h"
#include "GuiInterfaces/DlgMiniMap.h"
#include "GuiInterfaces/DlgMissionMap.h"
#include "GuiInterfaces/DlgMobileTelephoneMail.h"
#include "GuiInterfaces/DlgNpcShop.h"
#include "GuiInterfaces/DlgOLReward.h"
#include "GuiInterfaces/DlgOperatePlacardMini.h"
#include "GuiInterfaces/DlgOperationPlacard.h"
#include "GuiInterfaces/DlgP2PTrade.h"
#include "GuiInterfaces/DlgPVPNeedle.h"
#include "GuiInterfaces/DlgPVPRevenge.h"
#include "GuiInterfaces/DlgPackage.h"
#include "GuiInterfaces/DlgPeaceDuel.h"
#include "GuiInterfaces/DlgPetShortcutBar.h"
#include "GuiInterfaces/DlgPickUpSetting.h"
#include "GuiInterfaces/DlgPlayerBuff.h"
#include "GuiInterfaces/DlgPlayerHint.h"
#include "GuiInterfaces/DlgPlayerView.h"
#include "GuiInterfaces/DlgProperty.h"
#include "GuiInterfaces/ShrinkToCtrlPanel.h"
#include "GuiInterfaces/DlgQuitCommon.h"
#include "GuiInterfaces/DlgQuitFirst.h"
#include "GuiInterfaces/DlgQuiz.h"
#include "GuiInterfaces/DlgRandomResult.h"
#include "GuiInterfaces/DlgRank.h"
#include "GuiInterfaces/DlgRankReward.h"
#include "GuiInterfaces/DlgRebirth.h"
#include "GuiInterfaces/DlgRename.h"
#include "GuiInterfaces/DlgSaleAgent.h"
#include "GuiInterfaces/DlgShortcutBar.h"
#include "GuiInterfaces/DlgShowGainItem.h"
#include "GuiInterfaces/DlgSkillGet.h"
#include "GuiInterfaces/DlgSociality.h"
#include "GuiInterfaces/DlgSpell.h"
#include "GuiInterfaces/DlgStallHost.h"
#include "GuiInterfaces/DlgStallHost_Mode.h"
#include "GuiInterfaces/DlgStall_Buy.h"
#include "GuiInterfaces/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/DlgStorage.h"
#include "GuiInterfaces/DlgSystOpt.h"
#include "GuiInterfaces/DlgSystem.h"
#include "GuiInterfaces/DlgSystemPrompt.h"
#include "GuiInterfaces/DlgTarget.h"
#include "GuiInterfaces/DlgTransportBee.h"
#include "GuiInterfaces/DlgTreasureBox.h"
#include "GuiInterfaces/DlgTreasurePrize.h"
#include "GuiInterfaces/DlgTrumpShortcutBar.h"
#include "GuiInterfaces/DlgTrumpSynthesize.h"
#include "GuiInterfaces/DlgTrumpSynthesize_InnateCheck.h"
#include "GuiInterfaces/DlgTrumpSynthesize_SpellCheck.h"
#include "GuiInterfaces/DlgTussleQueue.h"
#include "GuiInterfaces/DlgTussleResult.h"
#include "GuiInterfaces/DlgTussleState.h"
#include "GuiInterfaces/DlgTyroReward.h"
#include "GuiInterfaces/DlgVerifyCode.h"
#include "GuiInterfaces/DlgVerifyPic.h"
#include "GuiInterfaces/DlgVip_MiniBtn.h"
#include "GuiInterfaces/MallBuyGui.h"
#include "GuiInterfaces/MallGuiProxy.h"
#include "GuiInterfaces/MissionGuiProxy.h"
#include "GuiInterfaces/MissionTrackGuiProxy.h"
#include "GuiInterfaces/ShopBuyGuiProxy.h"
#include "GuiInterfaces/TalkGuiProxy.h"
#include "GuiInterfaces/TeamGuiProxy.h"
#include "hudlib/HUDManager.h"

// The base class destructor runs after this body, so whatever it sets off finds the three globals
// null and not dangling. Deleting a null pointer does nothing, so this also works on a screen
// whose CreateDialogs never ran.
ScreenWorld::~ScreenWorld() {
    delete g_pSideWindowRegistry;
    g_pSideWindowRegistry = nullptr;
    delete g_pTussleSignTracker;
    g_pTussleSignTracker = nullptr;
    delete g_pMapPackWatcher; // clears the global itself
    g_pMapPackWatcher = nullptr;
}

// The null tests cover the three helpers alone: a second call would keep the existing helpers but
// make another full set of dialogs.
bool ScreenWorld::CreateDialogs() {
    // The helpers come before the first dialog, so code that runs while a dialog is constructed,
    // loaded or added to the screen already finds them in place. Moving them below the list would
    // leave the globals null during that time.
    if (!g_pSideWindowRegistry) g_pSideWindowRegistry = new SideWindowRegistry();
    if (!g_pTussleSignTracker) g_pTussleSignTracker = new TussleSignTracker();
    if (!g_pMapPackWatcher) new MapPackWatcher(); // becomes g_pMapPackWatcher

    // A dialog that cannot be made has printed why; the next one follows.
    CreateScreenDialog<DlgChatView>("DlgChat_Top.xml", this);
    // The same class as in the call before, with another layout. The two chat views are separate
    // objects, so the class alone does not tell which one is meant.
    CreateScreenDialog<DlgChatView>("DlgChat_Bottom.xml", this);
    // The returned pointer is dropped here, because a dialog that was added stays with the screen
    // and can be found there by its window name. If this layout failed to load, the template would
    // print "LoadUi DlgChat_Input.xml failed" when the engine client exists, note the layout under
    // this screen's id, delete the dialog and return null. The next call would then run as usual.
    CreateScreenDialog<DlgChatInput>("DlgChat_Input.xml", this);
    CreateScreenDialog<DlgChat_Channel>("DlgChat_Channel.xml", this);
    CreateScreenDialog<DlgChat_Face>("DlgChat_Face.xml", this);
    CreateScreenDialog<DlgChatP2PMin>("DlgChat_P2p_Mini.xml", this);
    // The order of these calls also sets the order in which states are saved. A layout that sets
    // "SaveState" gets its DialogPPIHelper at this moment, the helper joins the end of the
    // keepers' list, and SaveAllDialogStates walks that list from the front.
    CreateScreenDialog<DlgSpell>("DlgSpell.xml", this);
    CreateScreenDialog<DlgProperty>("DlgProperty.xml", this);
    CreateScreenDialog<DlgVip_MiniBtn>("DlgVip_MiniBtn.xml", this);
    // Classes named as proxies go through the same template as the others, so they too need a
    // default constructor and must be accepted by LoadUi and AddDialog.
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
    // The width alone decides, and it is read once, while the dialogs are being made: 1024 and
    // above take the full bar, while 800 or 1023 take the 8X6 layout. A later change of resolution
    // does not swap the layout here. Both cases make the same class, so other code need not tell
    // them apart by type.
    const bool wide = CHUDManager_Instance().GetScreenSize().width >= 1024;
    CreateScreenDialog<DlgShortcutBar>(wide ? "DlgShortcutBar.xml" : "DlgShortcutBar_8X6.xml", this);
    // The layout's name does not follow from the class here, as in several later calls. When
    // tracing a dialog from its file to its code, use the pairs in this list and not the names.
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
    // This file name has an underscore right after "Dlg", unlike the others in the list.
    CreateScreenDialog<DlgFray>("Dlg_Equipment_Life.xml", this);
    CreateScreenDialog<DlgAction>("DlgAction.xml", this);
    CreateScreenDialog<DlgClan_Possie>("DlgClan_Possie.xml", this);
    CreateScreenDialog<DlgTrumpSynthesize>("DlgTrumpSynthesize.xml", this);
    CreateScreenDialog<DlgTrumpSynthesize_InnateCheck>("DlgTrumpSynthesize_InnateCheck.xml", this);
    CreateScreenDialog<DlgTrumpSynthesize_SpellCheck>("DlgTrumpSynthesize_SpellCheck.xml", this);
    CreateScreenDialog<DlgGoldTrade>("DlgGoldTrade.xml", this);
    // In this group the class names run on where the file names have an underscore:
    // DlgGoldTradeEntrustBuy goes with DlgGoldTrade_EntrustBuy.xml. The compiler checks the class
    // but not the text, so a misspelt file name shows up only at run time, as a failed load.
    CreateScreenDialog<DlgGoldTradeEntrustBuy>("DlgGoldTrade_EntrustBuy.xml", this);
    CreateScreenDialog<DlgGoldTradeEntrustSale>("DlgGoldTrade_EntrustSale.xml", this);
    // The demand and sale sides each have three dialogs: the plain one, a Done one and a Timeout
    // one. They are separate classes with separate layouts, so a change to one of them has to be
    // carried over to the others by hand where it applies.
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
    // The template singles out this class at compile time and constructs it with a null argument.
    // The other classes in the list are made with no arguments, so a new one without a default
    // constructor will not compile here unless the template gets a branch for it.
    CreateScreenDialog<DlgTreasurePrize>("DlgTreasurePrize.xml", this);
    CreateScreenDialog<DlgGangAppoint>("DlgGangAppoint.xml", this);
    CreateScreenDialog<DlgGang_Technology>("DlgGang_Technology.xml", this);
    CreateScreenDialog<DlgGangManage>("DlgGangManage.xml", this);
    CreateScreenDialog<DlgGangMonger>("DlgGang_Monger.xml", this);
    CreateScreenDialog<DlgClanEasyJoin>("DlgClan_Join.xml", this);
    CreateScreenDialog<DlgGangInquire>("DlgGang_Inquire.xml", this);
    CreateScreenDialog<DlgGang_Dispatch>("DlgGang_Dispatch.xml", this);
    CreateScreenDialog<DlgGang_Activity>("DlgGang_Activity.xml", this);
    CreateScreenDialog<MallGuiProxy>("DlgMall.xml", this);
    CreateScreenDialog<MallBuyGui>("DlgMall_Buy.xml", this);
    CreateScreenDialog<DlgBusiness>("DlgBusiness.xml", this);
    CreateScreenDialog<DlgBusiness_Buy>("DlgBusiness_Buy.xml", this);
    CreateScreenDialog<DlgMake>("DlgMake.xml", this);
    CreateScreenDialog<DlgPlayerView>("DlgPlayerView.xml", this);
    CreateScreenDialog<DlgStallHost>("DlgStallHost.xml", this);
    CreateScreenDialog<DlgStall_SetUniPrice>("DlgStall_SetUniPrice.xml", this);
    CreateScreenDialog<DlgStallHost_Mode>("DlgStallHost_Mode.xml", this);
    CreateScreenDialog<DlgStall_Buy>("DlgStall_Buy.xml", this);
    CreateScreenDialog<DlgMailBox>("DlgMail.xml", this);
    CreateScreenDialog<DlgMailViewer>("DlgMail_Open.xml", this);
    CreateScreenDialog<DlgFriendPresent_Btn>("DlgFriendPresent_Btn.xml", this);
    CreateScreenDialog<DlgItemSplit>("DlgItemSplit.xml", this);
    CreateScreenDialog<DlgMallView>("DlgMallView.xml", this);
    CreateScreenDialog<DlgGangBuilding>("DlgGangBuilding.xml", this);
    CreateScreenDialog<DlgTransportBee>("DlgTransport.xml", this);
    CreateScreenDialog<DlgGuideBubble>("DlgGuide_MiniMapPrompt.xml", this);
    CreateScreenDialog<DlgGangStorage>("DlgGangStorage.xml", this);
    // This pair is easy to swap: the bank class takes the MoneyRightSet layout, and the storage
    // class on the next line takes ItemRightSet.
    CreateScreenDialog<DlgGangBankAuthority>("DlgGangStorage_MoneyRightSet.xml", this);
    CreateScreenDialog<DlgGangStorageAuthority>("DlgGangStorage_ItemRightSet.xml", this);
    CreateScreenDialog<DlgFellow>("DlgFellow.xml", this);
    CreateScreenDialog<DlgFellowFriends>("DlgFellow_List.xml", this);
    CreateScreenDialog<DlgFellowLog>("DlgFellow_Note.xml", this);
    CreateScreenDialog<DlgMessage_IDLink>("DlgMessage_IDLink.xml", this);
    // The class says Guild where the layout says Gang, and Challenge where it says Achievement;
    // the next call has the same Guild and Gang difference.
    CreateScreenDialog<DlgGuildChallenge>("DlgGangAchievement.xml", this);
    CreateScreenDialog<DlgGuildBattle>("DlgGangBattle.xml", this);
    CreateScreenDialog<DlgGangBattle_Choose>("DlgGangBattle_Choose.xml", this);
    CreateScreenDialog<DlgGangBattle_Scoreboard>("DlgGangBattle_Scoreboard.xml", this);
    CreateScreenDialog<DlgMissionMap>("DlgMissionMap.xml", this);
    // Two classes share the Speaker wording in their layouts: DlgBugleInput takes
    // DlgChat_Speaker.xml, and DlgChat_SpeakerView takes the file that bears its own name.
    CreateScreenDialog<DlgBugleInput>("DlgChat_Speaker.xml", this);
    CreateScreenDialog<DlgChat_SpeakerView>("DlgChat_SpeakerView.xml", this);
    CreateScreenDialog<DlgMiddlePromptState>("DlgMiddlePromptState.xml", this);
    CreateScreenDialog<DlgPVPRevenge>("DlgPVPRevenge.xml", this);
    CreateScreenDialog<DlgPickUpSetting>("DlgAutoPickUp.xml", this);
    CreateScreenDialog<DlgPeaceDuel>("DlgPeaceDuelTime.xml", this);
    CreateScreenDialog<DlgVerifyPic>("DlgVrfyPic.xml", this);
    CreateScreenDialog<DlgVerifyCode>("DlgVrfyCode.xml", this);
    CreateScreenDialog<DlgInstanceQueue>("DlgInstanceTeam.xml", this);
    // Of the three Tussle dialogs that start here, this one has a PVP file name, and
    // DlgTussleState goes with the Scoreboard layout.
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
    // The file name has a capital N that the class name lacks. The text is passed on as written,
    // so keep its case in step with the file.
    CreateScreenDialog<DlgRename>("DlgReName.xml", this);
    // True even when some dialogs could not be made, or none: the failures were noted one by one
    // and are not counted here. ScreenBigMap, by contrast, answers false when its dialog fails. A
    // caller that needs a certain dialog has to look it up.
    return true;
}

void ScreenWorld::OnDialogShowHide(CHUDDialog* dialog, bool shown) {
    CHUDDesktop::OnDialogShowHide(dialog, shown);
    // Only hiding starts the shrink effect. It comes after the base class has dealt with the
    // change, so ShrinkToCtrl sees the desktop as the base handling left it.
    if (!shown) ShrinkToCtrl(dialog);
}

// Returns the first shrink widget in overlay order that either already belongs to the window or is
// hidden and so free to take. With a visible widget of another window first and a hidden one
// second, the hidden one is the result. Null means that each widget is busy with some other
// window, or that there are none, and the caller has to cope with that.
ShrinkToCtrlPanel* ScreenWorld::FindFlyWidget(CHUDWindow* window) const {
    for (CHUDWindow* overlay : GetOverlays()) {
        // The type id sorts out other overlays before the cast, and the null test after the cast
        // covers an overlay that shares the id but is not of this class.
        if (overlay->GetTypeID() != ShrinkToCtrlPanel::kTypeId) continue;
        auto* widget = dynamic_cast<ShrinkToCtrlPanel*>(overlay);
        if (widget && (widget->GetSource() == window || !widget->IsVisible())) return widget;
    }
    return nullptr;
}

void ScreenWorld::OnDialogDragged(CHUDDialogDragArgs& args) {
    // The base class goes first and gets the same args object, so the registry below works with
    // whatever window the args hold once the base is done.
    CHUDDesktop::OnDialogDragged(args);
    // The registry exists from CreateDialogs until the destructor; a drag outside that span gets
    // the base handling alone.
    if (g_pSideWindowRegistry) g_pSideWindowRegistry->PlaceLeftOf(args.window);
}
