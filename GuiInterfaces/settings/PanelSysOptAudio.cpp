/*
 * Hosts the voice page inside the audio tab and gives it a button that restores the defaults. The
 * child page is created in OnLayoutCreate and the button is bound in OnLayoutLoaded. A click goes
 * through OnDefault to RestorePageDefaults, which asks for consent before it touches the voice
 * page.
 */
#include "GuiInterfaces/settings/PanelSysOptAudio.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/settings/PanelSysOptAudioVoice.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDStringTable.h"

namespace {
constexpr const char* kPanelSysOptAudioLogFile = "GuiInterfaces\\PanelSysOptAudio";
constexpr int kYesNo = 6;
} // namespace

PanelSysOptAudio::PanelSysOptAudio(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelSysOptAudio::~PanelSysOptAudio() = default;

bool PanelSysOptAudio::OnLayoutCreate() {
    voice_ = CreatePanelFromLayout<PanelSysOptAudioVoice>("DlgSystOpt_Audio_Voice.xml", this);
    return voice_ != nullptr;
}

bool PanelSysOptAudio::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDefault, "DlgSystOpt_Audio_BtnDefault", kPanelSysOptAudioLogFile);
    m_pBtnDefault->BindNativeEvent(this, HUDEvent::Click, &PanelSysOptAudio::OnDefault);
    return true;
}

void PanelSysOptAudio::RestorePageDefaults() {
    if (!HUDAskConsent(GetHUDString("IDS_DLG_SYSTOPT_PAGE_BOXDEFAULT"), GetHUDString("IDS_DLG_SYSTEMOPT_CONFIRMSET"),
                       kYesNo))
        return;
    if (!voice_) return;
    // Load only moves the controls to the "Def" values; Apply then makes them audible. Save is not
    // called here.
    voice_->Load(true);
    voice_->Apply();
}

void PanelSysOptAudio::OnDefault(CHUDEventArgs*) {
    RestorePageDefaults();
}
