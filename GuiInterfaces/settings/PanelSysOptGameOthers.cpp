/*
 * Carries five game switches between check boxes, the option records and the dialogs they control.
 * Four of them live in the game options record, while the guide switch lives in g_GuideOptions and
 * so is read separately. The read methods change only the boxes; Write copies the boxes to the two
 * option objects, and Apply hands them to the dialogs and the guide label system. To show a
 * character's full stored state, ReadCurrent and ShowStoredGuide are both needed.
 */
#include "GuiInterfaces/settings/PanelSysOptGameOthers.h"

#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/character/DlgEquipCompare.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/settings/GameOptions.h"
#include "game/settings/GuideOptions.h"
#include "hudlib/HUDCheckBox.h"

PanelSysOptGameOthers* g_pPanelSysOptGameOthers = nullptr;

namespace {

constexpr const char* kPanelSysOptGameOthersLogFile = "GuiInterfaces\\PanelSysOptGameOthers";

// A missing box counts as 0.
int Flag(const CHUDCheckBox* box) {
    return box && box->GetCheck() ? 1 : 0;
}

} // namespace

PanelSysOptGameOthers::PanelSysOptGameOthers(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelSysOptGameOthers = this;
}

PanelSysOptGameOthers::~PanelSysOptGameOthers() {
    // Leaves the pointer alone if a newer page has replaced this one.
    if (g_pPanelSysOptGameOthers == this) g_pPanelSysOptGameOthers = nullptr;
}

bool PanelSysOptGameOthers::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkShowHMValue, "DlgSystOpt_Game_Others_ChkShowHMValue", kPanelSysOptGameOthersLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkScBarLookOn, "DlgSystOpt_Game_Others_ChkScBarLookOn", kPanelSysOptGameOthersLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkPromptGuide, "DlgSystOpt_Game_Others_ChkPromptGuide", kPanelSysOptGameOthersLogFile);
    // One switch under several names: ShowPower in the layout, showPower in the record and
    // m_pChkShowNewEquip here. Apply uses it to enable the equipment comparison.
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkShowNewEquip, "DlgSystOpt_Game_Others_ChkShowPower", kPanelSysOptGameOthersLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkAutoActiveXP, "DlgSystOpt_Game_Others_Chk", kPanelSysOptGameOthersLogFile);
    return true;
}

void PanelSysOptGameOthers::ReadRecord(bool defaults) {
    if (!m_ui.m_pChkShowHMValue) return;
    // A reference, so the chosen record is read in place. The guide box is left out because
    // neither record is its source.
    const GameOptions& record = defaults ? g_DefaultGameOptions : g_GameOptions;
    m_ui.m_pChkShowHMValue->SetCheck(record.showHpMp ? 1 : 0);
    m_ui.m_pChkScBarLookOn->SetCheck(record.lockShortcut ? 1 : 0);
    m_ui.m_pChkShowNewEquip->SetCheck(record.showPower ? 1 : 0);
    m_ui.m_pChkAutoActiveXP->SetCheck(record.autoActiveXP ? 1 : 0);
}

void PanelSysOptGameOthers::ReadDefaults() {
    ReadRecord(true);
    // The guide default is a constant of GuideOptions, not a field of the defaults record.
    if (m_ui.m_pChkPromptGuide) m_ui.m_pChkPromptGuide->SetCheck(GuideOptions::kDefaultShowGuide);
}

void PanelSysOptGameOthers::ReadCurrent() {
    ReadRecord(false);
}

void PanelSysOptGameOthers::Write() {
    if (!m_ui.m_pChkShowHMValue) return;
    g_GameOptions.SetShowHpMp(Flag(m_ui.m_pChkShowHMValue));
    g_GameOptions.SetLockShortcut(Flag(m_ui.m_pChkScBarLookOn));
    g_GameOptions.SetShowPower(Flag(m_ui.m_pChkShowNewEquip));
    g_GameOptions.SetAutoActiveXP(Flag(m_ui.m_pChkAutoActiveXP));
    // This goes to a different object than the four lines above, so storing the page takes both.
    g_GuideOptions.SetShowGuide(Flag(m_ui.m_pChkPromptGuide));
}

void PanelSysOptGameOthers::Apply() {
    if (!m_ui.m_pChkShowHMValue) return;
    // The dialogs may not exist when the page is applied, so each pointer is tested on its own and
    // one missing dialog does not stop the rest.
    if (g_pDlgCharHead) g_pDlgCharHead->ShowHpMpValues(Flag(m_ui.m_pChkShowHMValue) != 0);
    // The meaning is inverted: a checked lock box passes 0, so the slots cannot be dragged.
    if (g_pDlgShortcutBar) g_pDlgShortcutBar->SetSlotsDraggable(Flag(m_ui.m_pChkScBarLookOn) ? 0 : 1);
    GuideLabelSystem_Instance().SetLabelsEnabled(Flag(m_ui.m_pChkPromptGuide));
    if (g_pDlgEquipCompare) g_pDlgEquipCompare->SetEnabled(Flag(m_ui.m_pChkShowNewEquip) != 0);
    if (g_pDlgTrumpShortcutBar) g_pDlgTrumpShortcutBar->SetAutoActivate(Flag(m_ui.m_pChkAutoActiveXP) != 0);
}

void PanelSysOptGameOthers::ShowStoredGuide() {
    // Changes only the box; the guide labels follow at the next Apply.
    if (m_ui.m_pChkPromptGuide) m_ui.m_pChkPromptGuide->SetCheck(g_GuideOptions.GetShowGuide() ? 1 : 0);
}
