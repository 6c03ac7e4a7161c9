/*
 * Moves the head-label and HP bar choices between check boxes, a game options record and the live
 * label manager. Read fills the boxes from whichever record is passed, Write copies them into
 * g_GameOptions, and Apply sends them to the label manager. Write and Apply both take their values
 * from the boxes and do not call each other, so a caller that wants a choice both kept and visible
 * needs both. Read, Write and Apply do nothing until the layout has bound the boxes.
 */
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "GuiInterfaces/settings/OptionPageHelpers.h"
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "game/settings/GameOptions.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"

PanelSysOptGameHead* g_pPanelSysOptGameHead = nullptr;

namespace {

using optionpages::Checked;

constexpr const char* kPanelSysOptGameHeadLogFile = "GuiInterfaces\\PanelSysOptGameHead";

// A missing box counts as 0.
int Flag(const CHUDCheckBox* box) {
    return Checked(box) ? 1 : 0;
}

} // namespace

PanelSysOptGameHead::PanelSysOptGameHead(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelSysOptGameHead = this;
}

PanelSysOptGameHead::~PanelSysOptGameHead() {
    // A page created later may already own the pointer; it must not be cleared then.
    if (g_pPanelSysOptGameHead == this) g_pPanelSysOptGameHead = nullptr;
}

bool PanelSysOptGameHead::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkSelf, "DlgSystOpt_Game_OverHead_ChkSelf", kPanelSysOptGameHeadLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkOtherPlayers, "DlgSystOpt_Game_OverHead_ChkOtherPlayers", kPanelSysOptGameHeadLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkNPC, "DlgSystOpt_Game_OverHead_ChkNPC", kPanelSysOptGameHeadLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkDropItem, "DlgSystOpt_Game_OverHead_ChkDropItem", kPanelSysOptGameHeadLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkHP, "DlgSystOpt_Game_OverHead_ChkHP", kPanelSysOptGameHeadLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkPlayerHP, "DlgSystOpt_Game_OverHead_ChkPlayerHP", kPanelSysOptGameHeadLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkNPCHP, "DlgSystOpt_Game_OverHead_ChkNPCHP", kPanelSysOptGameHeadLogFile);
    m_ui.m_pChkHP->BindNativeEvent(this, HUDEvent::Checked, &PanelSysOptGameHead::OnHpChanged);
    return true;
}

void PanelSysOptGameHead::UpdateHpDetails() {
    // Only the enabled state changes; the two detail boxes keep their checks, so turning the HP
    // bars back on brings the earlier choice back.
    const int on = Flag(m_ui.m_pChkHP);
    m_ui.m_pChkPlayerHP->Enable(on);
    m_ui.m_pChkNPCHP->Enable(on);
}

void PanelSysOptGameHead::OnHpChanged(CHUDEventArgs*) {
    UpdateHpDetails();
}

void PanelSysOptGameHead::Read(const GameOptions& record) {
    // The first box bound stands for the whole set; null means the layout is not loaded yet.
    if (!m_ui.m_pChkSelf) return;
    m_ui.m_pChkSelf->SetCheck(record.showSelf ? 1 : 0);
    m_ui.m_pChkOtherPlayers->SetCheck(record.showOtherPlayers ? 1 : 0);
    m_ui.m_pChkNPC->SetCheck(record.showNpc ? 1 : 0);
    m_ui.m_pChkDropItem->SetCheck(record.showItem ? 1 : 0);
    m_ui.m_pChkHP->SetCheck(record.ShowHpBars() ? 1 : 0);
    m_ui.m_pChkNPCHP->SetCheck(record.ShowNpcHp() ? 1 : 0);
    m_ui.m_pChkPlayerHP->SetCheck(record.ShowPlayerHp() ? 1 : 0);
    // Called directly so that the detail boxes match the HP box just set from the record.
    UpdateHpDetails();
}

void PanelSysOptGameHead::Write() {
    if (!m_ui.m_pChkSelf) return;
    g_GameOptions.SetShowSelf(Flag(m_ui.m_pChkSelf));
    g_GameOptions.SetShowOtherPlayers(Flag(m_ui.m_pChkOtherPlayers));
    g_GameOptions.SetShowNpc(Flag(m_ui.m_pChkNPC));
    g_GameOptions.SetShowItem(Flag(m_ui.m_pChkDropItem));
    // The detail choices are passed on as checked even with the HP bars off; the masking is left
    // to Apply.
    g_GameOptions.SetShowHpBars(Checked(m_ui.m_pChkHP));
    g_GameOptions.SetShowPlayerHp(Checked(m_ui.m_pChkPlayerHP));
    g_GameOptions.SetShowNpcHp(Checked(m_ui.m_pChkNPCHP));
}

void PanelSysOptGameHead::Apply() {
    if (!m_ui.m_pChkSelf) return;
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    // The first argument selects the kind of label: 1 self, 2 other players, 8 dropped items, 4
    // NPCs.
    labels.SetSwitch(1, Flag(m_ui.m_pChkSelf));
    labels.SetSwitch(2, Flag(m_ui.m_pChkOtherPlayers));
    labels.SetSwitch(8, Flag(m_ui.m_pChkDropItem));
    labels.SetSwitch(4, Flag(m_ui.m_pChkNPC));
    const bool bars = Checked(m_ui.m_pChkHP);
    labels.SetHPBarSwitch(bars ? 1 : 0);
    // The main HP box overrides the details: with it off and the player box checked, the player
    // switch still gets 0.
    labels.SetPlayerHPSwitch(bars && Checked(m_ui.m_pChkPlayerHP) ? 1 : 0);
    labels.SetNpcHPSwitch(bars && Checked(m_ui.m_pChkNPCHP) ? 1 : 0);
    // Models hidden on the display page: the prompt tells whether their head labels are hidden too.
    if (g_pPanelSystOptVideoDisplay && !g_pPanelSystOptVideoDisplay->IsAnyModelShown() && g_pDlgMiddlePromptState)
        g_pDlgMiddlePromptState->SetHidePlayers(IsOtherPlayersChecked() ? 1 : 2);
}

bool PanelSysOptGameHead::IsOtherPlayersChecked() const {
    return Checked(m_ui.m_pChkOtherPlayers);
}

bool PanelSysOptGameHead::StoredOtherPlayers() const {
    // Reads the record, not the box, so it can differ from IsOtherPlayersChecked until Write is
    // called.
    return g_GameOptions.showOtherPlayers != 0;
}

void PanelSysOptGameHead::SetOtherPlayers(bool on) {
    if (!m_ui.m_pChkOtherPlayers) return;
    m_ui.m_pChkOtherPlayers->SetCheck(on ? 1 : 0);
    // Applies the whole page, so pending edits in the other boxes take effect as well.
    Apply();
}
