/*
 * Hosts the display and effects pages and shows them according to two radio buttons. The pages are
 * created while the layout is built, the buttons are bound once it is loaded, and from then on
 * both Show and a radio event end in SwitchPage. Restart checks and defaults are passed on to the
 * pages, which do the real work on their own controls.
 */
#include "GuiInterfaces/settings/PanelSystOptVideo.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"
#include "GuiInterfaces/settings/PanelSystOptVideoEffect.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"

namespace {
constexpr const char* kPanelSystOptVideoLogFile = "GuiInterfaces\\PanelSystOptVideo";
constexpr int kYesNo = 6;
} // namespace

PanelSystOptVideo::PanelSystOptVideo(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelSystOptVideo::~PanelSystOptVideo() = default;

// Either page failing to be created fails the whole tab. The display page comes first, so its
// failure leaves effect_ null, a state the other methods test for.
bool PanelSystOptVideo::OnLayoutCreate() {
    display_ = CreatePanelFromLayout<PanelSystOptVideoDisplay>("DlgSystOpt_Video_Display.xml", this);
    if (!display_) return false;
    effect_ = CreatePanelFromLayout<PanelSystOptVideoEffect>("DlgSystOpt_Video_Effect.xml", this);
    return effect_ != nullptr;
}

bool PanelSystOptVideo::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_pRadDisplay, "DlgSystOpt_Video_RadDisplay", kPanelSystOptVideoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_pRadEffect, "DlgSystOpt_Video_RadEffect", kPanelSystOptVideoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDefault, "DlgSystOpt_Video_BtnDefault", kPanelSystOptVideoLogFile);
    for (CHUDRadioButton* radio : {m_pRadDisplay, m_pRadEffect})
        radio->BindNativeEvent(this, HUDEvent::Checked, &PanelSystOptVideo::OnSwitch);
    m_pBtnDefault->BindNativeEvent(this, HUDEvent::Click, &PanelSystOptVideo::OnDefault);
    return true;
}

void PanelSystOptVideo::Show(int flag) {
    CHUDPanel::Show(flag);
    if (m_pRadDisplay) m_pRadDisplay->SetCheck(1);
    // Called directly so that the pages match the buttons even if the display button was already
    // checked.
    SwitchPage();
}

void PanelSystOptVideo::SwitchPage() {
    if (display_ && m_pRadDisplay) display_->Show(m_pRadDisplay->GetCheck() ? 1 : 0);
    if (effect_ && m_pRadEffect) effect_->Show(m_pRadEffect->GetCheck() ? 1 : 0);
}

bool PanelSystOptVideo::NeedsRestart() const {
    return (display_ && display_->NeedsRestart()) || (effect_ && effect_->NeedsRestart());
}

// Only the page in view is reset; the hidden one keeps its controls. Load(true) changes controls
// alone, so nothing is saved or applied here.
void PanelSystOptVideo::RestorePageDefaults() {
    if (!HUDAskConsent(GetHUDString("IDS_DLG_SYSTOPT_PAGE_BOXDEFAULT"), GetHUDString("IDS_DLG_SYSTEMOPT_CONFIRMSET"),
                       kYesNo))
        return;
    if (display_ && display_->IsVisible()) display_->Load(true);
    if (effect_ && effect_->IsVisible()) effect_->Load(true);
}

void PanelSystOptVideo::OnSwitch(CHUDEventArgs*) {
    SwitchPage();
}

void PanelSystOptVideo::OnDefault(CHUDEventArgs*) {
    RestorePageDefaults();
}
