#!/usr/bin/env python3
"""Writes the minimal layouts of the screens' dialogs into sample/client/HUD.

Usage: gen_screen_layouts.py [HUD folder]

Every layout that a screen's registry loads (and the title-replace panel) gets a hidden dialog of its
own name, with the dialog id of its registry row, unless the folder already holds that layout: real
layouts are never overwritten (delete a generated one to make it anew). Run it again after adding a row;
commit what it writes.
"""
import os
import sys

# (dialog id, layout, class, screen) in registry order. World ids are the row numbers.
LOGIN = [
    (1001, "DlgLogin.xml", "DlgLogin"),
    (1002, "DlgVemuLogin.xml", "DlgVemuLogin"),
    (1003, "DlgLogo.xml", "DlgLogo"),
    (1004, "DlgServerList.xml", "DlgServerList"),
    (1005, "DlgChar_Sel.xml", "DlgCharSel"),
    (1006, "DlgChar_SelExit.xml", "DlgChar_SelExit"),
    (1007, "DlgChar_CreateIntro.xml", None),
    (1008, "DlgChar_Create.xml", "DlgCharCreate"),
    (1009, "DlgChar_Rotate.xml", "DlgCharRotate"),
    (1010, "DlgChar_IntroAndThread.xml", "IntroAndThreadDlg"),
    (119, "DlgVrfyCode.xml", "DlgVerifyCode"),
]

WORLD = [
    "DlgChat_Top.xml ChatView", "DlgChat_Bottom.xml ChatView", "DlgChat_Input.xml DlgChatInput",
    "DlgChat_Channel.xml DlgChatChannel", "DlgChat_Face.xml DlgChatFace", "DlgChat_P2p_Mini.xml DlgChatP2PMin",
    "DlgSpell.xml DlgSpell", "DlgProperty.xml DlgProperty", "DlgVip_MiniBtn.xml DlgVip_MiniBtn",
    "DlgTeammate.xml TeamGuiProxy", "DlgPackage.xml DlgPackage", "DlgNPCconverse.xml TalkGuiProxy",
    "DlgCurrencyCharge.xml DlgCurrencyCharge", "DlgCurrencyExchange.xml DlgCurrencyExchange",
    "DlgSystem_Prompt.xml DlgSystemPrompt", "DlgMiddlePrompt.xml DlgMiddlePrompt",
    "DlgMiddlePromptb.xml DlgMiddlePromptb", "DlgBulletin.xml DlgBulletin", "DlgSkillGet.xml DlgSkillGet",
    "DlgTrumpShortcutBar.xml DlgTrumpShortcutBar", "DlgShortcutBar.xml DlgShortcutBar",
    "DlgValidate.xml DlgMobileTelephoneMail", "DlgChar_Head.xml DlgCharHead", "DlgChar_Buff.xml DlgPlayerBuff",
    "DlgSocial.xml DlgSociality", "DlgSystem.xml DlgSystem", "DlgQuit_First.xml DlgQuitFirst",
    "DlgQuit_Common.xml DlgQuitCommon", "DlgSaleAgent.xml DlgSaleAgent", "DlgIntonate.xml DlgIntonate",
    "DlgMiniMap.xml DlgMiniMap", "DlgRebirth.xml DlgRebirth", "DlgTarget.xml DlgTarget",
    "DlgP2PTrade.xml DlgP2PTrade", "DlgStorage.xml DlgStorage", "DlgMission.xml MissionGuiProxy",
    "DlgMissionTrack.xml MissionTrackGuiProxy", "DlgActivityTrack.xml DlgActivityTrack",
    "DlgNPCShop.xml DlgNpcShop", "DlgNPCShop_Buy.xml ShopBuyGuiProxy", "DlgPetShortcutBar.xml DlgPetShortcutBar",
    "DlgItemAlteration.xml DlgItemAlteration", "DlgJudge.xml DlgJudge", "DlgPVPNeedle.xml DlgPVPNeedle",
    "Dlg_Equipment_Life.xml DlgFray", "DlgAction.xml DlgAction", "DlgClan_Possie.xml DlgClan_Possie",
    "DlgTrumpSynthesize.xml DlgTrumpSynthesize",
    "DlgTrumpSynthesize_InnateCheck.xml DlgTrumpSynthesizeInnateCheck",
    "DlgTrumpSynthesize_SpellCheck.xml DlgTrumpSynthesizeSpellCheck", "DlgGoldTrade.xml DlgGoldTrade",
    "DlgGoldTrade_EntrustBuy.xml DlgGoldTradeEntrustBuy", "DlgGoldTrade_EntrustSale.xml DlgGoldTradeEntrustSale",
    "DlgGoldTrade_WithdrawDemandDone.xml DlgGoldTradeWithdrawDemandDone",
    "DlgGoldTrade_WithdrawDemand.xml DlgGoldTradeWithdrawDemand",
    "DlgGoldTrade_WithdrawDemandTimeout.xml DlgGoldTradeWithdrawDemandTimeout",
    "DlgGoldTrade_WithdrawSaleDone.xml DlgGoldTradeWithdrawSaleDone",
    "DlgGoldTrade_WithdrawSale.xml DlgGoldTradeWithdrawSale",
    "DlgGoldTrade_WithdrawSaleTimeout.xml DlgGoldTradeWithdrawSaleTimeout",
    "DlgGoldTrade_Buy.xml DlgGoldTradeBuy", "DlgGoldTrade_Sale.xml DlgGoldTradeSale", "DlgSystOpt.xml DlgSystOpt",
    "DlgPlayerHint.xml DlgPlayerHint", "DlgGuide.xml DlgGuideSystem", "DlgGuideDaily.xml DlgDaylyAssistant",
    "DlgActivityInfo.xml DlgActivityInfo", "DlgQuiz.xml DlgQuiz", "DlgRank.xml DlgRank",
    "DlgRankReward.xml DlgRankReward", "DlgChatItemTips.xml DlgChatItemTips", "DlgOLReward.xml DlgOLReward",
    "DlgTreasureBox.xml DlgTreasureBox", "DlgTreasurePrize.xml DlgTreasurePrize",
    "DlgGangAppoint.xml DlgGangAppoint", "DlgGang_Technology.xml DlgGang_Technology",
    "DlgGangManage.xml DlgGangManage", "DlgGang_Monger.xml DlgGangMonger", "DlgClan_Join.xml DlgClanEasyJoin",
    "DlgGang_Inquire.xml DlgGangInquire", "DlgGang_Dispatch.xml DlgGang_Dispatch",
    "DlgGang_Activity.xml DlgGang_Activity", "DlgMall.xml MallGuiProxy", "DlgMall_Buy.xml MallBuyGui",
    "DlgBusiness.xml DlgBusiness", "DlgBusiness_Buy.xml DlgBusiness_Buy", "DlgMake.xml DlgMake",
    "DlgPlayerView.xml DlgPlayerView", "DlgStallHost.xml DlgStallHost",
    "DlgStall_SetUniPrice.xml DlgStall_SetUniPrice", "DlgStallHost_Mode.xml DlgStallHost_Mode",
    "DlgStall_Buy.xml StallBuyDialog", "DlgMail.xml DlgMailBox", "DlgMail_Open.xml DlgMailViewer",
    "DlgFriendPresent_Btn.xml DlgFriendPresentBtn", "DlgItemSplit.xml DlgItemSplit",
    "DlgMallView.xml DlgMallView", "DlgGangBuilding.xml DlgGangBuilding", "DlgTransport.xml DlgTransportBee",
    "DlgGuide_MiniMapPrompt.xml DlgGuideBubble", "DlgGangStorage.xml DlgGangStorage",
    "DlgGangStorage_MoneyRightSet.xml DlgGangBankAuthority",
    "DlgGangStorage_ItemRightSet.xml DlgGangStorageAuthority", "DlgFellow.xml DlgFellow",
    "DlgFellow_List.xml DlgFellowFriends", "DlgFellow_Note.xml DlgFellowLog",
    "DlgMessage_IDLink.xml DlgMessage_IDLink", "DlgGangAchievement.xml DlgGuildChallenge",
    "DlgGangBattle.xml DlgGuildBattle", "DlgGangBattle_Choose.xml DlgGangBattle_Choose",
    "DlgGangBattle_Scoreboard.xml DlgGangBattle_Scoreboard", "DlgMissionMap.xml DlgMissionMap",
    "DlgChat_Speaker.xml DlgBugleInput", "DlgChat_SpeakerView.xml DlgChat_SpeakerView",
    "DlgMiddlePromptState.xml DlgMiddlePromptState", "DlgPVPRevenge.xml DlgPVPRevenge",
    "DlgAutoPickUp.xml DlgPickUpSetting", "DlgPeaceDuelTime.xml DlgPeaceDuel", "DlgVrfyPic.xml DlgVerifyPic",
    "DlgVrfyCode.xml DlgVerifyCode", "DlgInstanceTeam.xml DlgInstanceQueue", "DlgPVPWait.xml DlgTussleQueue",
    "DlgTussle_Result.xml DlgTussleResult", "DlgTussle_Scoreboard.xml DlgTussleState", "DlgRide.xml DlgFastRide",
    "DlgReward_NewHand.xml DlgTyroReward", "DlgEquipCompare.xml DlgEquipCompare",
    "DlgGrowAssist.xml DlgGrowAssist", "DlgGrowAssist_MiniBtn.xml DlgGrowAssistNtfy",
    "DlgExpRecoup.xml DlgExpRecoup", "DlgSalary.xml DlgLaborage", "DlgClosePlayers.xml DlgClosePlayers",
    "DlgOperationPlacard.xml DlgOperationPlacard", "DlgOperationPlacard_MiniBtn.xml DlgOperatePlacardMini",
    "DlgGetItem.xml DlgShowGainItem", "DlgItemPassword.xml DlgItemPassword",
    "DlgConsumptionGuide.xml DlgInsufGold", "DlgRandomResult.xml DlgRandomResult", "DlgReName.xml DlgRename",
]

# Layouts outside the login and world tables: (dialog id, layout, root element).
OTHERS = [
    (21, "DlgShortcutBar_8X6.xml", "HUDDialog"),  # row 21 on a narrow screen
    (1, "DlgBigMap.xml", "HUDDialog"),
    (1, "DlgLevelLoading.xml", "HUDDialog"),
    (-1, "DlgTitle_Replace.xml", "HUDPanel"),
]


def world_rows():
    return [(row, *line.split()) for row, line in enumerate(WORLD, start=1)]


def layouts():
    out = [(i, layout, "HUDDialog") for i, layout, _ in LOGIN]
    out += [(row, layout, "HUDDialog") for row, layout, _ in world_rows()]
    out += OTHERS
    return out


def minimal(dialog_id, layout, root):
    name = os.path.splitext(layout)[0]
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<!-- Generated by scripts/gen_screen_layouts.py: a hidden, empty dialog until its feature gives it\n"
        "     a layout of its own. -->\n"
        f'<{root} id="{dialog_id}" name="{name}">\n'
        '  <Rect x="0" y="0" width="200" height="120"/>\n'
        '  <Style color="10000" background="10000" split="10000" font="10000"/>\n'
        "  <Visible>0</Visible>\n"
        f"</{root}>\n"
    )


def main():
    assert len(WORLD) == 138, len(WORLD)
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD")
    existing = {f.lower() for f in os.listdir(folder)}
    written = 0
    seen = set()
    for dialog_id, layout, root in layouts():
        if layout.lower() in existing or layout.lower() in seen:
            continue
        seen.add(layout.lower())
        with open(os.path.join(folder, layout), "w", encoding="utf-8", newline="\n") as f:
            f.write(minimal(dialog_id, layout, root))
        written += 1
    print(f"{written} layouts written")


if __name__ == "__main__":
    main()
