/*
 * Switches the game tab between its social, head-label and other pages and resets the one in view.
 * The pages are created in OnLayoutCreate, and the radio buttons that choose between them are
 * bound in OnLayoutLoaded. A radio change reaches SwitchPage, which derives the visibility of all
 * three pages from the radios, so no separate "current page" is kept.
 */
#include "GuiInterfaces/settings/PanelSysOptGame.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"
#include "GuiInterfaces/settings/PanelSysOptGameOthers.h"
#include "GuiInterfaces/settings/PanelSysOptGameSocial.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/settings/GameOptions.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"

namespace {

constexpr const char* kPanelSysOptGameLogFile = "GuiInterfaces\\PanelSysOptGame";
constexpr int kYesNo = 6;

template <class T>
void ShowPage(T* page, const CHUDRadioButton* radio) {
    // A page is shown exactly when its radio is checked; a missing page or radio is skipped.
    if (page && radio) page->Show(radio->GetCheck() ? 1 : 0);
}

} // namespace

PanelSysOptGame::PanelSysOptGame(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelSysOptGame::~PanelSysOptGame() = default;

bool PanelSysOptGame::OnLayoutCreate() {
    social_ = CreatePanelFromLayout<PanelSysOptGameSocial>("DlgSystOpt_Game_Social.xml", this);
    // Creation stops at the first page that fails, leaving the later pointers null, which is why
    // the other methods test them.
    if (!social_) return false;
    head_ = CreatePanelFromLayout<PanelSysOptGameHead>("DlgSystOpt_Game_OverHead.xml", this);
    if (!head_) return false;
    others_ = CreatePanelFromLayout<PanelSysOptGameOthers>("DlgSystOpt_Game_Others.xml", this);
    return others_ != nullptr;
}

bool PanelSysOptGame::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_pRadSocial, "DlgSystOpt_Game_RadSocial", kPanelSysOptGameLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_pRadHead, "DlgSystOpt_Game_RadHead", kPanelSysOptGameLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_pRadOther, "DlgSystOpt_Game_RadOther", kPanelSysOptGameLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDefault, "DlgSystOpt_Game_BtnDefault", kPanelSysOptGameLogFile);
    for (CHUDRadioButton* radio : {m_pRadSocial, m_pRadHead, m_pRadOther})
        radio->BindNativeEvent(this, HUDEvent::Checked, &PanelSysOptGame::OnSwitch);
    m_pBtnDefault->BindNativeEvent(this, HUDEvent::Click, &PanelSysOptGame::OnDefault);
    return true;
}

void PanelSysOptGame::Show(int flag) {
    CHUDPanel::Show(flag);
    // This also runs when the tab is hidden, so the next opening starts on the social page.
    // SwitchPage is called directly so that the pages follow the radio at once.
    if (m_pRadSocial) m_pRadSocial->SetCheck(1);
    SwitchPage();
}

void PanelSysOptGame::SwitchPage() {
    ShowPage(social_, m_pRadSocial);
    ShowPage(head_, m_pRadHead);
    ShowPage(others_, m_pRadOther);
}

void PanelSysOptGame::RestorePageDefaults() {
    if (!HUDAskConsent(GetHUDString("IDS_DLG_SYSTOPT_PAGE_BOXDEFAULT"), GetHUDString("IDS_DLG_SYSTEMOPT_CONFIRMSET"),
                       kYesNo))
        return;
    // Visibility picks the target: with only the head page shown, unsaved edits on the social and
    // other pages survive. The last page has its own ReadDefaults because its guide box is not
    // part of the game options record.
    if (social_ && social_->IsVisible()) social_->Read(g_DefaultGameOptions);
    if (head_ && head_->IsVisible()) head_->Read(g_DefaultGameOptions);
    if (others_ && others_->IsVisible()) others_->ReadDefaults();
}

void PanelSysOptGame::OnSwitch(CHUDEventArgs*) {
    SwitchPage();
}

void PanelSysOptGame::OnDefault(CHUDEventArgs*) {
    RestorePageDefaults();
}
