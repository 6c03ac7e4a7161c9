/*
 * Drives the guide dialog, where a column of tab radios decides which page panel is visible.
 * OnCreate loads the pages and OnInitDialog binds the buttons and radios. Clicks, the Select
 * methods and the login and VIP card messages all end in RefreshPages, the one place here that
 * turns radio state into page visibility. Guide news takes a separate path: SetTabFlash records it
 * in flashBits_, which then drives the glow on the mini map's help button. The constructor and
 * destructor keep the global pointer and the message subscriptions in step with the object's life.
 */
#include "GuiInterfaces/guides/DlgGuideSystem.h"

#include <string>

#include "GuiInterfaces/activities/PanelGuideActivityAssistant.h"
#include "GuiInterfaces/activities/PnlActivityReward.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/GuideLevelGui.h"
#include "GuiInterfaces/guides/PanelGuideOnlineSurprise.h"
#include "GuiInterfaces/guides/PnlHelp.h"
#include "GuiInterfaces/guides/PnlPlacard.h"
#include "GuiInterfaces/guides/PnlVipCard.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/Format.h"
#include "services/cmdline/CommandLine.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgGuideSystem* g_pDlgGuideSystem = nullptr;

namespace {
constexpr const char* kDlgGuideSystemLogFile = "DlgGuideSystem";
constexpr const char* kTabSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_3.spr";
constexpr const char* kHelpShownSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_1.spr";
constexpr const char* kHelpHiddenSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_2.spr";
constexpr const char* kHelpGlowSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_4.spr";
constexpr const char* kVersionSetting = "LAST_GAME_VERSION";
// One list serves both the constructor and the destructor, so each subscription made is also taken
// back. A new id here also needs a case in OnMessage, which answers 0 to ids it does not know.
constexpr std::uint32_t kDlgGuideSystemMessages[] = {DlgGuideSystem::kMsgPlayerLogin, DlgGuideSystem::kMsgPlayerLogout,
                                       DlgGuideSystem::kMsgVipCardOpen};

// A missing radio counts as unchecked, so callers can pass a member that was not bound.
bool Checked(const CHUDRadioButton* radio) {
    return radio && radio->GetCheck() != 0;
}

// With either pointer null the page keeps its present state; it is not hidden by default.
template <class T>
void ShowByTab(T* page, const CHUDRadioButton* radio) {
    if (page && radio) page->Show(Checked(radio) ? 1 : 0);
}

// A page of the dialog from its layout; a page that does not load is gone again and its member is named.
template <class T>
bool LoadPage(T*& page, DlgGuideSystem* dialog, const char* layout, const char* member) {
    // The page is written straight into the caller's member, so a failed load leaves null there.
    // That is why the page members are tested for null before use.
    page = CreatePanelFromLayout<T>(layout, dialog);
    if (page) return true;
    // __LINE__ is expanded inside this template, so the logged line is the same whichever page
    // failed; the member name tells them apart.
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgGuideSystemLogFile, __LINE__).c_str());
    return false;
}

// A null box is ignored, so callers can hand over the mini map's getter result untested.
void SetHelpSprite(CHUDWindow* box, const char* sprite, int loop) {
    if (!box) return;
    box->SetSprite(sprite);
    box->SetSpriteLoop(loop);
    box->ShowSprite(1);
}

} // namespace

DlgGuideSystem::DlgGuideSystem() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGuideSystem = this;
    for (std::uint32_t id : kDlgGuideSystemMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGuideSystem::OnMessage));
    GuideHint_CreateButtons(hintList_);
}

DlgGuideSystem::~DlgGuideSystem() {
    for (std::uint32_t id : kDlgGuideSystemMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points here, so destroying an older dialog after a newer one was
    // made does not wipe out the newer pointer.
    if (g_pDlgGuideSystem == this) g_pDlgGuideSystem = nullptr;
}

void DlgGuideSystem::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

int DlgGuideSystem::OnCreate() {
    // Pages load one after another and the first failure ends the method with 0. Pages loaded
    // before that stay in their members and the later ones stay null.
    if (!LoadPage(m_ui.m_pPnlHelp, this, "DlgGuide_Help.xml", "m_ui.m_pPnlHelp")) return 0;
    if (!LoadPage(m_ui.m_pGuideLevelGui, this, "DlgGuide_Level.xml", "m_ui.m_pGuideLevelGui")) return 0;
    if (!LoadPage(m_ui.m_pPnlPlacard, this, "DlgGuide_Placard.xml", "m_ui.m_pPnlPlacard")) return 0;
    if (!LoadPage(m_ui.m_pPnlActivityReward, this, "DlgGuide_ActivityReward.xml", "m_ui.m_pPnlActivityReward"))
        return 0;
    if (!LoadPage(m_ui.m_pPnlActivityAssistant, this, "DlgGuide_ActivityAssistant.xml",
                  "m_ui.m_pPnlActivityAssistant"))
        return 0;
    if (!LoadPage(m_ui.m_pPnlVipCard, this, "DlgGuide_VipCard.xml", "m_ui.m_pPnlVipCard")) return 0;
    return LoadPage(m_ui.m_pPnlOnlineSurprise, this, "DlgGuide_OnlineSurprise.xml", "m_ui.m_pPnlOnlineSurprise") ? 1
                                                                                                                 : 0;
}

int DlgGuideSystem::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGuide_BtnHelp", kDlgGuideSystemLogFile);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgGuideSystem::OnHelpButton);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGuide_BtnClose", kDlgGuideSystemLogFile);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGuideSystem::OnClose);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadPlacard, "DlgGuide_RadPlacard", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadTeaching, "DlgGuide_RadTeaching", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadLevelFamulus, "DlgGuide_RadLevelFamulus", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadGrowlFamulus, "DlgGuide_RadGrowlFamulus", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadDailyGuide, "DlgGuide_RadDailyGuide", kDlgGuideSystemLogFile);
    // RefreshPages pairs no page with this tab, so the radio is hidden, although it is still bound
    // to OnTab below like the others.
    m_ui.m_pRadDailyGuide->Show(0);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadActivityReward, "DlgGuide_RadActivityReward", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadActivityAssistant, "DlgGuide_RadActivityAssistant",
                            kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadHelp, "DlgGuide_RadHelp", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadVipCard, "DlgGuide_RadVipCard", kDlgGuideSystemLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadOnlineReward, "DlgGuide_RadOnlineReward", kDlgGuideSystemLogFile);
    // One handler is enough for the whole column, because OnTab ignores the sender and reads the
    // state of the radios afresh.
    for (CHUDRadioButton* radio :
         {m_ui.m_pRadPlacard, m_ui.m_pRadTeaching, m_ui.m_pRadLevelFamulus, m_ui.m_pRadGrowlFamulus,
          m_ui.m_pRadDailyGuide, m_ui.m_pRadActivityReward, m_ui.m_pRadActivityAssistant, m_ui.m_pRadHelp,
          m_ui.m_pRadVipCard, m_ui.m_pRadOnlineReward})
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGuideSystem::OnTab);
    // These are the same four tabs that FlashRadio can return. Their sprite is loaded and set
    // looping here but kept hidden, so SetTabFlash only has to switch it on or off. A new flashing
    // tab must be added in both places.
    for (CHUDRadioButton* radio :
         {m_ui.m_pRadTeaching, m_ui.m_pRadLevelFamulus, m_ui.m_pRadGrowlFamulus, m_ui.m_pRadOnlineReward}) {
        radio->SetSprite(kTabSprite);
        radio->SetSpriteLoop(1);
        radio->ShowSprite(0);
    }
    return 1;
}

CHUDRadioButton* DlgGuideSystem::GetTabRadio(const char* name) const {
    // The dynamic_cast yields null when the window of that name is not a radio button, so callers
    // must test the result.
    return dynamic_cast<CHUDRadioButton*>(const_cast<DlgGuideSystem*>(this)->FindWindowByName(name));
}

void DlgGuideSystem::RefreshPages() {
    ShowByTab(m_ui.m_pPnlHelp, m_ui.m_pRadHelp);
    ShowByTab(m_ui.m_pPnlPlacard, m_ui.m_pRadPlacard);
    ShowByTab(m_ui.m_pPnlActivityReward, m_ui.m_pRadActivityReward);
    ShowByTab(m_ui.m_pPnlActivityAssistant, m_ui.m_pRadActivityAssistant);
    ShowByTab(m_ui.m_pPnlVipCard, m_ui.m_pRadVipCard);
    ShowByTab(m_ui.m_pPnlOnlineSurprise, m_ui.m_pRadOnlineReward);
    // Runs on each refresh while this tab is checked, not only when the tab changes, so the page
    // can be told several times in a row.
    if (Checked(m_ui.m_pRadOnlineReward) && m_ui.m_pPnlOnlineSurprise) m_ui.m_pPnlOnlineSurprise->OnTabShown();
    GuideLevelGui* level = m_ui.m_pGuideLevelGui;
    if (level) {
        // Three tabs share this one page. The kind is set before the page is shown, so it does not
        // appear with the kind of the previous tab. With none of the three checked, the kind stays
        // as it was and the page is hidden.
        if (Checked(m_ui.m_pRadLevelFamulus))
            level->SetKind(1);
        else if (Checked(m_ui.m_pRadTeaching))
            level->SetKind(0);
        else if (Checked(m_ui.m_pRadGrowlFamulus))
            level->SetKind(2);
        const bool any =
            Checked(m_ui.m_pRadTeaching) || Checked(m_ui.m_pRadLevelFamulus) || Checked(m_ui.m_pRadGrowlFamulus);
        level->Show(any ? 1 : 0);
    }
}

void DlgGuideSystem::Check(CHUDRadioButton* radio) {
    if (radio) radio->SetCheck(1);
    // Refreshes even for a null radio, and does not rely on SetCheck raising the Checked event.
    RefreshPages();
}

void DlgGuideSystem::SelectHelpTab() {
    Check(m_ui.m_pRadHelp);
}

void DlgGuideSystem::SelectTeachingTab() {
    Check(m_ui.m_pRadTeaching);
}

void DlgGuideSystem::SelectLevelFamulusTab() {
    Check(m_ui.m_pRadLevelFamulus);
}

void DlgGuideSystem::SelectGrowlFamulusTab() {
    Check(m_ui.m_pRadGrowlFamulus);
}

void DlgGuideSystem::SelectOnlineRewardTab() {
    Check(m_ui.m_pRadOnlineReward);
}

// Must agree with the bit mapping in SetTabFlash. Kind 3 has no tab here and gives null, as does
// any other unlisted kind.
CHUDRadioButton* DlgGuideSystem::FlashRadio(int kind) const {
    switch (kind) {
        case 0: return m_ui.m_pRadTeaching;
        case 1: return m_ui.m_pRadLevelFamulus;
        case 2: return m_ui.m_pRadGrowlFamulus;
        case 4: return m_ui.m_pRadOnlineReward;
        default: return nullptr;
    }
}

void DlgGuideSystem::SetTabFlash(int kind, int on) {
    // Kinds 0, 1 and 2 map to bits 1, 2 and 4, while kind 4 takes the next bit, 8, instead of 16;
    // other kinds give 0 and change nothing. For example, with flashBits_ at 5 (kinds 0 and 2),
    // switching kind 0 off leaves 4, so the glow stays on for kind 2.
    const int bit = kind == 4 ? 8 : (kind >= 0 && kind <= 2 ? 1 << kind : 0);
    if (bit) {
        flashBits_ = on ? (flashBits_ | bit) : (flashBits_ & ~bit);
        if (CHUDRadioButton* radio = FlashRadio(kind)) radio->ShowSprite(on ? 1 : 0);
    }
    // Outside the test on purpose: a call with an unmapped kind still brings the glow into line
    // with the bits, for instance once the mini map exists.
    UpdateHelpGlow();
}

void DlgGuideSystem::UpdateHelpGlow() {
    // This is a different box from the one OnShow and OnHide change, so the glow and the open or
    // closed face do not overwrite each other. Without a mini map the bits are still kept for a
    // later call.
    CHUDWindow* glow = g_pDlgMiniMap ? g_pDlgMiniMap->GetHelpSpriteBoxNew() : nullptr;
    if (!glow) return;
    if (flashBits_ != 0) {
        SetHelpSprite(glow, kHelpGlowSprite, 1);
    } else {
        glow->ShowSprite(0);
    }
}

int DlgGuideSystem::IsTabShown(int kind) const {
    // The radios keep their check while the dialog is hidden, so visibility has to be tested
    // first.
    if (!IsVisible()) return 0;
    const CHUDRadioButton* radio = FlashRadio(kind);
    return Checked(radio) ? 1 : 0;
}

void DlgGuideSystem::OpenHelp(std::int32_t helpId) {
    if (!m_ui.m_pPnlHelp) return;
    Show(1);
    // The topic is chosen before the tab is checked, so the page already holds it when
    // RefreshPages shows it.
    m_ui.m_pPnlHelp->SelectHelp(helpId);
    SelectHelpTab();
}

std::int32_t DlgGuideSystem::GetHelpId() const {
    return m_ui.m_pPnlHelp ? m_ui.m_pPnlHelp->GetShownId() : 0;
}

void DlgGuideSystem::OnHelpButton(CHUDEventArgs*) {
    OnVisiblePageHelp(this);
}

void DlgGuideSystem::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgGuideSystem::OnTab(CHUDEventArgs*) {
    RefreshPages();
}

void DlgGuideSystem::OnShow() {
    CHUDDialog::OnShow();
    // The reward page gets its show and hide calls by hand, and only while its own tab has it
    // visible. OnHide uses the same test, so the two should be changed together.
    if (m_ui.m_pPnlActivityReward && m_ui.m_pPnlActivityReward->IsVisible()) m_ui.m_pPnlActivityReward->OnShow();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kGuideFunction, true);
    if (g_pDlgMiniMap) SetHelpSprite(g_pDlgMiniMap->GetHelpSpriteBox(), kHelpShownSprite, 0);
    // The request carries no fields beyond its id. If no message could be made, the holder tests
    // false and the rest of the method still runs.
    if (MessageWriterHolder message = NewGameMessage(6, kMsgInstanceInfoUp)) SendToServer(message, 0);
    // Reopening the dialog with this tab still checked does not pass through RefreshPages, so the
    // page has to be told here as well.
    if (m_ui.m_pPnlOnlineSurprise && m_ui.m_pPnlOnlineSurprise->IsVisible()) m_ui.m_pPnlOnlineSurprise->OnTabShown();
    if (m_ui.m_pPnlPlacard && m_ui.m_pPnlPlacard->IsVisible()) m_ui.m_pPnlPlacard->LoadVersionPage();
}

void DlgGuideSystem::OnHide() {
    CHUDDialog::OnHide();
    if (m_ui.m_pPnlActivityReward && m_ui.m_pPnlActivityReward->IsVisible()) m_ui.m_pPnlActivityReward->OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kGuideFunction, false);
    if (g_pDlgMiniMap) SetHelpSprite(g_pDlgMiniMap->GetHelpSpriteBox(), kHelpHiddenSprite, 0);
    if (m_ui.m_pGuideLevelGui) m_ui.m_pGuideLevelGui->ClearSelection();
    // The hint button is brought up to date on closing, from the day the surprise page holds at
    // that moment.
    if (m_ui.m_pPnlOnlineSurprise) GuideHint_UpdateSurprise(hintList_, m_ui.m_pPnlOnlineSurprise->GetSurpriseDay());
}

void DlgGuideSystem::OnLogin() {
    // The placard tab is checked first, so that if CheckVersion opens the dialog, it opens on the
    // placard.
    Check(m_ui.m_pRadPlacard);
    CheckVersion();
    for (CHUDRadioButton* radio : {m_ui.m_pRadTeaching, m_ui.m_pRadLevelFamulus, m_ui.m_pRadGrowlFamulus})
        if (radio) radio->ShowSprite(0);
}

void DlgGuideSystem::CheckVersion() {
    const char* version = CommandLine::Instance().GetOptionValue("v");
    if (!g_ProfileSystem || !version) return;
    std::string last;
    g_ProfileSystem->GetStrSetting(kVersionSetting, last);
    // Opens the dialog once per new version: with "1.1" stored and "1.2" on the command line it is
    // shown and "1.2" is stored, so the next login finds them equal and leaves it closed. Storing
    // before comparing would make them equal each time.
    if (last != version) Show(1);
    g_ProfileSystem->SetStrSetting(kVersionSetting, version);
}

int DlgGuideSystem::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // When the login is refused it still counts as handled, and OnLogin with its tab change and
    // version check is skipped.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgGuideSystem")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            OnLogin();
            return 1;
        case kMsgPlayerLogout:
            return 1;
        case kMsgVipCardOpen:
            // The tab is checked before the dialog is shown, so it comes up on the VIP card page
            // directly.
            Check(m_ui.m_pRadVipCard);
            Show(1);
            return 1;
        default:
            return 0;
    }
}

void GuideSystem_ShowHelp(std::int32_t helpId) {
    if (g_pDlgGuideSystem) g_pDlgGuideSystem->OpenHelp(helpId);
}
