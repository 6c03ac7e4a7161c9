/*
 * Runs the options dialog: three pages built from layouts and switched by radio buttons, with the
 * settings themselves held by panels reached through globals that may be null. Showing or hiding
 * the dialog reloads those panels from the current options, so edits last only if Apply runs
 * first. Apply saves the values and puts them into effect, while restoring defaults fills the
 * controls and applies only the voice panel. Pages and controls must exist before pages can be
 * switched, and a logout hides the dialog.
 */
#include "GuiInterfaces/settings/DlgSystOpt.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/settings/PanelSysOptAudio.h"
#include "GuiInterfaces/settings/PanelSysOptAudioVoice.h"
#include "GuiInterfaces/settings/PanelSysOptGame.h"
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"
#include "GuiInterfaces/settings/PanelSysOptGameOthers.h"
#include "GuiInterfaces/settings/PanelSysOptGameSocial.h"
#include "GuiInterfaces/settings/PanelSystOptVideo.h"
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"
#include "GuiInterfaces/settings/PanelSystOptVideoEffect.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/settings/GameOptions.h"
#include "game/screens/UIProfile.h"
#include "game/settings/GuideOptions.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"

DlgSystOpt* g_pDlgSystOpt = nullptr;

namespace {

constexpr int kOk = 1;
constexpr int kYesNo = 6;
constexpr int kPanelType = 27;

// Makes a page's visibility follow its radio button. If either pointer is null the page is left as
// it is, so this can run before the dialog is complete.
template <class T>
void ShowPage(T* page, const CHUDRadioButton* radio) {
    if (page && radio) page->Show(radio->GetCheck() ? 1 : 0);
}

// A missing control fails the loader without a log line.
template <class T>
bool Bind(CHUDWindow* owner, T*& target, const char* name) {
    target = BindDialogControl<T>(owner, name, nullptr, nullptr, 0);
    return target != nullptr;
}

} // namespace

DlgSystOpt::DlgSystOpt() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSystOpt = this;
    // Subscribing hands out this object's address, so the destructor has to unsubscribe with the
    // same message id and pointer before the dialog is gone.
    DataLayer_Instance().Subscribe(kMsgPlayerLogout, NewDataLayerMessageHandler(this, &DlgSystOpt::OnMessage));
}

DlgSystOpt::~DlgSystOpt() {
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogout, this);
    // The global is cleared only if it still points here; a dialog constructed later has already
    // replaced it and must stay reachable.
    if (g_pDlgSystOpt == this) g_pDlgSystOpt = nullptr;
}

// Builds the pages in turn and returns 0 at the first layout that fails, leaving the later page
// pointers unset. Show checks all three for that reason.
int DlgSystOpt::OnCreate() {
    video_ = CreatePanelFromLayout<PanelSystOptVideo>("DlgSystOpt_Video.xml", this);
    if (!video_) return 0;
    video_->Show(1);
    audio_ = CreatePanelFromLayout<PanelSysOptAudio>("DlgSystOpt_Audio.xml", this);
    if (!audio_) return 0;
    game_ = CreatePanelFromLayout<PanelSysOptGame>("DlgSystOpt_Game.xml", this);
    return game_ ? 1 : 0;
}

int DlgSystOpt::OnInitDialog() {
    // The chain stops at the first missing control and returns before an event is bound, so no
    // handler can run on a dialog with only some of its controls.
    if (!Bind(this, m_pRadVideo, "DlgSystOpt_RadVideo") || !Bind(this, m_pRadAudio, "DlgSystOpt_RadAudio") ||
        !Bind(this, m_pRadGame, "DlgSystOpt_RadGame") || !Bind(this, m_pRadButton, "DlgSystOpt_RadButton") ||
        !Bind(this, m_pBtnHelp, "DlgSystOpt_BtnHelp") || !Bind(this, m_pBtnClose, "DlgSystOpt_BtnClose") ||
        !Bind(this, m_pBtn, "DlgSystOpt_Btn") || !Bind(this, m_pBtn1, "DlgSystOpt_Btn1") ||
        !Bind(this, m_pBtn2, "DlgSystOpt_Btn2") || !Bind(this, m_pBtn3, "DlgSystOpt_Btn3"))
        return 0;
    // All four radio buttons share one handler, which reads their check states again instead of
    // asking which one was pressed.
    for (CHUDRadioButton* radio : {m_pRadVideo, m_pRadAudio, m_pRadGame, m_pRadButton})
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgSystOpt::OnSwitch);
    m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgSystOpt::OnHelp);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgSystOpt::OnClose);
    m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgSystOpt::OnDefaults);
    m_pBtn1->BindNativeEvent(this, HUDEvent::Click, &DlgSystOpt::OnOk);
    m_pBtn2->BindNativeEvent(this, HUDEvent::Click, &DlgSystOpt::OnClose);
    m_pBtn3->BindNativeEvent(this, HUDEvent::Click, &DlgSystOpt::OnApply);
    return 1;
}

// No page belongs to m_pRadButton. When it is the checked one, the other three radios are
// unchecked and all three pages are hidden.
void DlgSystOpt::SwitchPage() {
    ShowPage(video_, m_pRadVideo);
    ShowPage(audio_, m_pRadAudio);
    ShowPage(game_, m_pRadGame);
}

// Passes false or the current options, in contrast to the defaults used by RestoreDefaults. Each
// panel is checked separately, so one that is missing does not keep the others from reloading.
void DlgSystOpt::ReloadPages() {
    if (g_pPanelSystOptVideoDisplay) g_pPanelSystOptVideoDisplay->Load(false);
    if (g_pPanelSystOptVideoEffect) g_pPanelSystOptVideoEffect->Load(false);
    if (g_pPanelSysOptAudioVoice) g_pPanelSysOptAudioVoice->Load(false);
    if (g_pPanelSysOptGameHead) g_pPanelSysOptGameHead->Read(g_GameOptions);
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->ReadCurrent();
    if (g_pPanelSysOptGameSocial) g_pPanelSysOptGameSocial->Read(g_GameOptions);
}

void DlgSystOpt::Show(int flag) {
    CHUDDialog::Show(flag);
    // With a page missing, only the base class's visibility change takes place.
    if (!video_ || !audio_ || !game_) return;
    // Runs for flag 0 as well as 1. This is what makes closing act as a cancel: the controls go
    // back to the current options, and the next opening starts on the video page.
    ReloadPages();
    if (m_pRadVideo) m_pRadVideo->SetCheck(1);
    SwitchPage();
}

void DlgSystOpt::OnKeyDown(CHUDKeyMsg& msg) {
    // Enter does the same as the OK button and Escape the same as closing. Both mark the message
    // as handled and return, so the base class sees only the other keys.
    if (msg.virtualKey == platform::VK_RETURN) {
        msg.handledBy = this;
        Apply();
        Show(0);
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        Show(0);
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgSystOpt::Apply() {
    // The restart question comes before the saves below, while the video page's new choices have
    // not yet been stored. The message only informs the player; the settings are applied whatever
    // happens to it.
    if (video_ && video_->NeedsRestart())
        HUDMessageBox(GetHUDString("IDS_DLG_BOX_EFFECTIVE"), GetHUDString("IDS_DLG_BOXTITLE_EFFECTIVE"), kOk);
    // The saves are one round: a profile that cannot be written is told once however many files fail.
    // The settings apply for this run either way and stay in the profiles, which write them at their next
    // save that succeeds.
    UIProfile::SaveRound round;
    if (PanelSystOptVideoDisplay* display = g_pPanelSystOptVideoDisplay) {
        display->Save(false);
        display->Apply();
    }
    if (PanelSystOptVideoEffect* effect = g_pPanelSystOptVideoEffect) {
        effect->Save(false);
        effect->Apply();
    }
    if (PanelSysOptAudioVoice* voice = g_pPanelSysOptAudioVoice) {
        voice->Save(false);
        voice->Apply();
    }
    // The game panels work in three steps: all of them write, then the shared option objects are
    // saved once, then all of them apply. Saving before the writes would store the old values.
    if (g_pPanelSysOptGameSocial) g_pPanelSysOptGameSocial->Write();
    if (g_pPanelSysOptGameHead) g_pPanelSysOptGameHead->Write();
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->Write();
    g_GuideOptions.Save();
    g_GameOptions.Save();
    if (g_pPanelSysOptGameSocial) g_pPanelSysOptGameSocial->Apply();
    if (g_pPanelSysOptGameHead) g_pPanelSysOptGameHead->Apply();
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->Apply();
}

void DlgSystOpt::RestoreDefaults() {
    // Without the player's consent nothing is changed.
    if (!HUDAskConsent(GetHUDString("IDS_DLG_SYSTOPT_BOXDEFAULT"), GetHUDString("IDS_DLG_SYSTEMOPT_CONFIRMSET"), kYesNo))
        return;
    // True asks the panels for their default values. These stay in the controls until Apply is
    // called, and closing the dialog first reloads the current options over them.
    if (g_pPanelSystOptVideoDisplay) g_pPanelSystOptVideoDisplay->Load(true);
    if (g_pPanelSystOptVideoEffect) g_pPanelSystOptVideoEffect->Load(true);
    if (g_pPanelSysOptGameSocial) g_pPanelSysOptGameSocial->Read(g_DefaultGameOptions);
    if (g_pPanelSysOptGameHead) g_pPanelSysOptGameHead->Read(g_DefaultGameOptions);
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->ReadDefaults();
    if (g_pPanelSysOptAudioVoice) {
        g_pPanelSysOptAudioVoice->Load(true);
        // The voice panel is the exception and takes effect at once, without waiting for OK or
        // Apply.
        g_pPanelSysOptAudioVoice->Apply();
    }
}

// Switches guide prompts off from outside the dialog's normal save round: the checkbox, the stored
// option and the live labels are changed together so that the page agrees with what the player
// sees.
void DlgSystOpt::TurnOffGuidePrompts() {
    if (!game_ || !g_pPanelSysOptGameOthers) return;
    CHUDCheckBox* box = g_pPanelSysOptGameOthers->GetControls().m_pChkPromptGuide;
    if (box) box->SetCheck(0);
    g_GuideOptions.SetShowGuide(0);
    g_GuideOptions.Save();
    // The labels follow the checkbox as it now stands, and a missing checkbox counts as off.
    GuideLabelSystem_Instance().SetLabelsEnabled(box && box->GetCheck() ? 1 : 0);
}

int DlgSystOpt::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // Returns 0 for a message it does not handle and 1 once the logout has hidden the dialog.
    if (messageId != kMsgPlayerLogout) return 0;
    Show(0);
    return 1;
}

void DlgSystOpt::OnSwitch(CHUDEventArgs*) {
    SwitchPage();
}

void DlgSystOpt::OnHelp(CHUDEventArgs*) {
    for (CHUDWindow* child : GetChildren()) {
        // Help is opened for the visible page, not for the dialog itself. The type check skips
        // buttons and other children, and the search ends at the first match because one page is
        // shown at a time.
        if (!child || child->GetTypeID() != kPanelType || !child->IsVisible()) continue;
        OnDialogHelp(child);
        return;
    }
}

void DlgSystOpt::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgSystOpt::OnDefaults(CHUDEventArgs*) {
    RestoreDefaults();
}

void DlgSystOpt::OnOk(CHUDEventArgs*) {
    // Apply has to come first, since hiding reloads the panels and would discard the edits.
    Apply();
    Show(0);
}

void DlgSystOpt::OnApply(CHUDEventArgs*) {
    Apply();
}

// Brings the three game panels in line with options changed elsewhere, without saving or applying
// anything and without touching the video and voice panels.
void RefreshGameOptionPages() {
    if (g_pPanelSysOptGameHead) g_pPanelSysOptGameHead->Read(g_GameOptions);
    if (g_pPanelSysOptGameOthers) g_pPanelSysOptGameOthers->ReadCurrent();
    if (g_pPanelSysOptGameSocial) {
        g_pPanelSysOptGameSocial->Read(g_DefaultGameOptions);
        g_pPanelSysOptGameSocial->Read(g_GameOptions);
    }
}
