/*
 * Carries five invitation and bubble check boxes between the stored game options and the running
 * game. Read fills the boxes from a record, Write puts them into g_GameOptions, and Apply hands
 * them to the invite manager, the head display and the team windows. Write and Apply both take
 * their values from the boxes and do not call each other, so a change that should be kept and also
 * take effect needs both calls.
 */
#include "GuiInterfaces/settings/PanelSysOptGameSocial.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/team/TeamGuiProxy.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "game/settings/GameOptions.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"

PanelSysOptGameSocial* g_pPanelSysOptGameSocial = nullptr;

namespace {

constexpr const char* kPanelSysOptGameSocialLogFile = "GuiInterfaces\\PanelSysOptGameSocial";

// A null box reads as unchecked, so callers get 0 or 1 in either case.
int Flag(const CHUDCheckBox* box) {
    return box && box->GetCheck() ? 1 : 0;
}

} // namespace

PanelSysOptGameSocial::PanelSysOptGameSocial(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelSysOptGameSocial = this;
}

PanelSysOptGameSocial::~PanelSysOptGameSocial() {
    // Cleared only while it still points here; if a second page was built before this one went,
    // the pointer to the newer page survives.
    if (g_pPanelSysOptGameSocial == this) g_pPanelSysOptGameSocial = nullptr;
}

bool PanelSysOptGameSocial::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkRejectTrade, "DlgSystOpt_Game_Social_ChkRejectTradeInvite",
                           kPanelSysOptGameSocialLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkRejectTeam, "DlgSystOpt_Game_Social_ChkRejectTeamInvite", kPanelSysOptGameSocialLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkAutoAcceptTeam, "DlgSystOpt_Game_Social_ChkAutoAcceptTeamInvite",
                           kPanelSysOptGameSocialLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkBubble, "DlgSystOpt_Game_Social_ChkBubble", kPanelSysOptGameSocialLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkTeamBubble, "DlgSystOpt_Game_Social_ChkTeamBuddle", kPanelSysOptGameSocialLogFile);
    m_ui.m_pChkRejectTeam->BindNativeEvent(this, HUDEvent::Checked, &PanelSysOptGameSocial::OnRejectTeam);
    m_ui.m_pChkAutoAcceptTeam->BindNativeEvent(this, HUDEvent::Checked, &PanelSysOptGameSocial::OnAutoAccept);
    return true;
}

// Refusing and auto-accepting team invitations exclude each other, and the box ticked last wins.
// Unticking changes nothing else, so both may be off. The check also ends any echo: the box
// cleared here finds itself unticked in its own handler and does not reach back.
void PanelSysOptGameSocial::OnRejectTeam(CHUDEventArgs*) {
    if (Flag(m_ui.m_pChkRejectTeam)) m_ui.m_pChkAutoAcceptTeam->SetCheck(0);
}

void PanelSysOptGameSocial::OnAutoAccept(CHUDEventArgs*) {
    if (Flag(m_ui.m_pChkAutoAcceptTeam)) m_ui.m_pChkRejectTeam->SetCheck(0);
}

void PanelSysOptGameSocial::Read(const GameOptions& record) {
    // The first box stands for all five: before the layout is bound the call does nothing.
    if (!m_ui.m_pChkRejectTrade) return;
    m_ui.m_pChkRejectTrade->SetCheck(record.rejectTrade ? 1 : 0);
    m_ui.m_pChkRejectTeam->SetCheck(record.rejectTeam ? 1 : 0);
    if (record.autoAcceptPresent) m_ui.m_pChkAutoAcceptTeam->SetCheck(record.autoAcceptTeam ? 1 : 0);
    m_ui.m_pChkBubble->SetCheck(record.showChatBubble ? 1 : 0);
    m_ui.m_pChkTeamBubble->SetCheck(record.showTeamBubble ? 1 : 0);
}

void PanelSysOptGameSocial::Write() {
    if (!m_ui.m_pChkRejectTrade) return;
    g_GameOptions.SetRejectTrade(Flag(m_ui.m_pChkRejectTrade));
    g_GameOptions.SetRejectTeam(Flag(m_ui.m_pChkRejectTeam));
    g_GameOptions.SetAutoAcceptTeam(Flag(m_ui.m_pChkAutoAcceptTeam));
    g_GameOptions.SetShowChatBubble(Flag(m_ui.m_pChkBubble));
    g_GameOptions.SetShowTeamBubble(Flag(m_ui.m_pChkTeamBubble));
}

void PanelSysOptGameSocial::Apply() {
    if (!m_ui.m_pChkRejectTrade) return;
    InviteManager& invites = InviteManager_Instance();
    invites.SetRefuseTrade(Flag(m_ui.m_pChkRejectTrade) != 0);
    invites.SetRefuseTeam(Flag(m_ui.m_pChkRejectTeam) != 0);
    invites.SetAutoAcceptTeam(Flag(m_ui.m_pChkAutoAcceptTeam) != 0);
    HeadGUIMgr_Instance().SetBubbleSwitch(Flag(m_ui.m_pChkBubble));
    // The team windows' proxy may not exist; its bubble switch is then skipped while the settings
    // above have already been passed on.
    if (g_pTeamGuiProxy) g_pTeamGuiProxy->SetBubbleSwitch(Flag(m_ui.m_pChkTeamBubble) != 0);
}
