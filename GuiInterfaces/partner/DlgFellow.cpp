/*
 * Runs the partner window: two tabbed panels are created in OnCreate, the tab radios and buttons
 * are bound in OnInitDialog, and from then on SwitchTab derives panel visibility from the radios.
 * Showing and hiding the window also shows and hides the friends list and the refining pages,
 * reached through module-wide pointers that are tested for null before use. The same object
 * answers spell value queries from talentSpells_, a cached table that the two talent messages
 * invalidate and the next query refills.
 */
#include "GuiInterfaces/partner/DlgFellow.h"
#include "game/common/DialogLinks.h"

#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/partner/DlgFellowFriends.h"
#include "GuiInterfaces/partner/PnlFellowInherence.h"
#include "GuiInterfaces/partner/PnlFellowRefining.h"
#include "GuiInterfaces/partner/PnlFellowRefiningCnt.h"
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"

DlgFellow* g_pDlgFellow = nullptr;

namespace {
constexpr const char* kDlgFellowFile = "GuiInterfaces\\DlgFellow";
constexpr std::uint32_t kDlgFellowMessages[] = {DlgFellow::kMsgTalentAllDetail, DlgFellow::kMsgTalentOneDetail};

// The line number is a parameter because __LINE__ has to expand at the failing call; expanded in
// here it would name the same line for every control.
void LoadFailed(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgFellowFile, line).c_str());
}
} // namespace

DlgFellow::DlgFellow() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFellow = this;
    // The hook captures nothing and looks up g_pDlgFellow on each call. It therefore stays
    // callable after this window is destroyed, when it hands back the unmodified base value.
    DialogLinks::Get().talentSpellValue = [](std::int32_t spellKey, int parameterIndex, float base) {
        return g_pDlgFellow ? g_pDlgFellow->GetTalentSpellValue(spellKey, parameterIndex, base) : base;
    };
    for (std::uint32_t id : kDlgFellowMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFellow::OnMessage));
}

// Unsubscribes the same id array the constructor subscribed, so the data layer keeps no handler to
// a dead object. The global is cleared only if it still points here, which leaves a newer
// instance's registration intact.
DlgFellow::~DlgFellow() {
    for (std::uint32_t id : kDlgFellowMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgFellow == this) g_pDlgFellow = nullptr;
}

// Returns 0 as soon as one panel cannot be built, after logging which member failed. The radios
// are not bound at this stage, so panel visibility is settled later by OnInitDialog.
int DlgFellow::OnCreate() {
    m_ui.m_pPnlRefining = CreatePanelFromLayout<PnlFellowRefiningCnt>("DlgFellow_Property.xml", this);
    if (!m_ui.m_pPnlRefining) {
        LoadFailed("m_ui.m_pPnlRefining", __LINE__);
        return 0;
    }
    m_ui.m_pPanelInnate = CreatePanelFromLayout<PnlFellowInherence>("DlgFellow_Inherence.xml", this);
    if (!m_ui.m_pPanelInnate) {
        LoadFailed("m_ui.m_pPanelInnate", __LINE__);
        return 0;
    }
    return 1;
}

int DlgFellow::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadProperty, "DlgFellow_RadProperty", kDlgFellowFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadInherence, "DlgFellow_RadInherence", kDlgFellowFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgFellow_BtnHelp", kDlgFellowFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgFellow_BtnClose", kDlgFellowFile);
    m_ui.m_pRadProperty->BindNativeEvent(this, HUDEvent::Checked, &DlgFellow::OnTab);
    m_ui.m_pRadInherence->BindNativeEvent(this, HUDEvent::Checked, &DlgFellow::OnTab);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgFellow::OnHelp);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgFellow::OnClose);
    // Runs last because it reads the radios bound above; it brings the panels in line with
    // whichever tab starts out checked.
    SwitchTab();
    return 1;
}

// Each panel depends solely on its own radio, and a missing panel or radio skips just that pair.
void DlgFellow::SwitchTab() {
    if (m_ui.m_pPnlRefining && m_ui.m_pRadProperty) m_ui.m_pPnlRefining->Show(m_ui.m_pRadProperty->GetCheck() ? 1 : 0);
    if (m_ui.m_pPanelInnate && m_ui.m_pRadInherence) m_ui.m_pPanelInnate->Show(m_ui.m_pRadInherence->GetCheck() ? 1 : 0);
}

// Bound to both radios. The sender is ignored because SwitchTab reads both check states again.
void DlgFellow::OnTab(CHUDEventArgs*) {
    SwitchTab();
}

// Each opening starts on the property tab with the local player selected, whatever was viewed
// before. The panels are set directly here as well, so the result does not depend on SetCheck
// raising the Checked event.
void DlgFellow::OnShow() {
    CHUDDialog::OnShow();
    if (g_pDlgFellowFriends) {
        // The list's left edge meets this window's right edge: at x 100 with width 300 the list
        // goes to x 400, at the same y.
        g_pDlgFellowFriends->SetPos(GetPos().x + GetSize().width, GetPos().y);
        g_pDlgFellowFriends->Show(1);
    }
    if (m_ui.m_pRadProperty) m_ui.m_pRadProperty->SetCheck(1);
    if (m_ui.m_pPnlRefining) m_ui.m_pPnlRefining->Show(1);
    if (m_ui.m_pPanelInnate) m_ui.m_pPanelInnate->Show(0);
    if (g_pDlgFellowFriends && g_pServerObjectMgr)
        g_pDlgFellowFriends->SelectCharacter(g_pServerObjectMgr->GetLocalPlayerId());
    // A page that was hidden returns to the local player's partner when it is shown.
    if (g_pPnlFellowRefining) g_pPnlFellowRefining->Show(1);
    if (g_pPnlFellowRefiningPet) g_pPnlFellowRefiningPet->Show(1);
}

// Mirrors OnShow for the list and the two refining pages, then unchecks the partner entry on the
// shortcut panel so that its button does not stay lit for a closed window.
void DlgFellow::OnHide() {
    CHUDDialog::OnHide();
    if (g_pDlgFellowFriends) g_pDlgFellowFriends->Show(0);
    if (g_pPnlFellowRefining) g_pPnlFellowRefining->Show(0);
    if (g_pPnlFellowRefiningPet) g_pPnlFellowRefiningPet->Show(0);
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kPartnerFunction, false);
}

void DlgFellow::SetPos(const HUD_POSITION& pos) {
    CHUDDialog::SetPos(pos);
    // The list is pulled along only while this window itself is held by the left button. The
    // list's own SetPos tests its own pressed state, so the two windows do not keep moving each
    // other.
    if ((GetState() & kLeftPressed) && g_pDlgFellowFriends && g_pDlgFellowFriends->IsVisible())
        g_pDlgFellowFriends->SetPos(pos.x + GetSize().width, pos.y);
}

void DlgFellow::OnLeftButtonDown(CHUDMouseMsg& msg) {
    // The friends list comes up with the window, just below it: it is focused and raised first, then the
    // window again (the screen raised the window before this press reached it).
    CHUDDesktop* screen = GetDesktop();
    if (screen && g_pDlgFellowFriends && g_pDlgFellowFriends->IsVisible()) {
        screen->ActivateDialog(g_pDlgFellowFriends);
        screen->ActivateDialog(this);
    }
    CHUDDialog::OnLeftButtonDown(msg);
}

void DlgFellow::OnHelp(CHUDEventArgs*) {
    OnVisiblePageHelp(this);
}

void DlgFellow::OnClose(CHUDEventArgs*) {
    Show(0);
}

// The message body is not read, since the talents are fetched from the data layer at the next
// query. Returns 0 for ids it does not handle.
int DlgFellow::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgTalentAllDetail && messageId != kMsgTalentOneDetail) return 0;
    talentSpells_.Invalidate();
    return 1;
}

// Falls back to base when the partner data, the templates or the player manager is absent, so a
// tooltip still gets a usable number.
float DlgFellow::GetTalentSpellValue(std::int32_t spellKey, int parameterIndex, float base) const {
    if (!g_pDaoFellow || !g_pDataTemplate || !g_pServerObjectMgr) return base;
    const CDataTemplate* templates = g_pDataTemplate;
    // The talent list is copied out of the data layer only when the table is rebuilt for this key.
    const std::vector<TalentRecord> talents =
        talentSpells_.BuiltFor() == spellKey ? std::vector<TalentRecord>() : g_pDaoFellow->GetFellowList();
    // The talents argument is empty when the table already stands for this key, so an empty list
    // here does not mean that the player has no talents. The template lookup is passed as a
    // callback, which lets the table resolve a talent and level pair when it needs one.
    return talentSpells_.Value(
        spellKey, parameterIndex, base, g_pServerObjectMgr->GetLocalPlayerId(), talents,
        [templates](std::int32_t talent, std::int32_t level) { return templates->GetFellowLevelTemplate(talent, level); });
}

HUDSlot* DlgFellow::FindMaterialSlot(std::int32_t itemTemplateId) const {
    return g_pPnlFellowRefining ? g_pPnlFellowRefining->FindMaterialSlot(itemTemplateId) : nullptr;
}
