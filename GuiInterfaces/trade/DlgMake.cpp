/*
 * Runs the crafting dialog as a small state machine driven by the server, the player and the
 * material panel. A show message prepares the tab and opens or closes the dialog; the start button
 * hands over to the panel, which sends the request and reports back through g_pDlgMake and
 * SetState. The server's start message then restarts the bar, and Update moves it by the HUD
 * clock. The panel's recounts set the state too, so code that must end in idle sets it after the
 * panel is reset.
 */
#include "GuiInterfaces/trade/DlgMake.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/trade/DlgMake_Material.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

// Set by the constructor and cleared by the destructor; the material panel changes the crafting
// state through it and tests it for null first.
DlgMake* g_pDlgMake = nullptr;

namespace {
constexpr const char* kDlgMakeSourceFile = "DlgMake";
constexpr const char* kPanelLayout = "DlgMake_Material.xml";
constexpr std::uint32_t kMsgMakeShow = 496;     // INLMSG_MAKE_SHOW
constexpr std::uint32_t kMsgChantStart = 499;   // INLMSG_MAKEITEM_CHANTSTART
constexpr std::uint32_t kMsgMaterialStart = 506; // INLMSG_MAKEMATERIAL_START
// Constructor and destructor both walk this list, so an id added here is subscribed and
// unsubscribed alike.
constexpr std::uint32_t kDlgMakeMessages[] = {kMsgMakeShow, kMsgChantStart, kMsgMaterialStart, kMsgLogin};
constexpr std::uint8_t kGuiControlClosed = 2;
} // namespace

DlgMake::DlgMake() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMake = this;
    for (std::uint32_t id : kDlgMakeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMake::OnMessage));
}

DlgMake::~DlgMake() {
    for (std::uint32_t id : kDlgMakeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // A later instance may have taken the pointer over, so it is cleared only while it still
    // points here.
    if (g_pDlgMake == this) g_pDlgMake = nullptr;
}

int DlgMake::OnInitDialog() {
    // Created before start_ is bound, so a SetState that comes while the panel loads is ignored.
    panel_ = CreatePanelFromLayout<DlgMake_Material>(kPanelLayout, this);
    if (!panel_) return 0;
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, help_, "DlgMake_BtnHelp", kDlgMakeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, close_, "DlgMake_BtnClose", kDlgMakeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, tab_, "DlgMake_RadMaterial", kDlgMakeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDProgressBar, bar_, "DlgMake_PbrIntonate", kDlgMakeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, start_, "DlgMake_BtnStart", kDlgMakeSourceFile);
    bar_->SetProgressRange(0, kBarMaximum, 1);
    bar_->SetProgress(0);
    BindDialogHelp(help_, this);
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgMake::OnClose);
    tab_->BindNativeEvent(this, HUDEvent::Checked, &DlgMake::OnTab);
    start_->BindNativeEvent(this, HUDEvent::Click, &DlgMake::OnStart);
    // state_ is kIdle from the start and SetState(kIdle) would return early, so the button is
    // disabled by hand.
    start_->Enable(0);
    return 1;
}

bool DlgMake::IsMaterialMakingAvailable() {
    const CMakeMaterialSpec::MakeState* state = g_pMakeMaterialSpec ? g_pMakeMaterialSpec->GetMakeState() : nullptr;
    return state && state->available != 0;
}

bool DlgMake::IsMaterialTabSelected() const {
    return tab_ && tab_->GetCheck() != 0;
}

void DlgMake::EnableTabAndPanel() {
    const int available = IsMaterialMakingAvailable() ? 1 : 0;
    if (tab_) tab_->Enable(available);
    if (panel_) panel_->Enable(available);
}

void DlgMake::SetState(int state) {
    // start_ is bound after the panel, the tab and the bar, so the cases below run only once those
    // have been bound.
    if (state == state_ || !start_) return;
    state_ = state;
    switch (state) {
        case kIdle:
            start_->Enable(0);
            EnableTabAndPanel();
            break;
        case kNothingToMake:
        case kReady:
            start_->SetCaption(GetHUDString("IDS_DLG_MAKE_BTNMAKE"));
            start_->Enable(state == kReady ? 1 : 0);
            break;
        // The start button is left alone here; OnStart ignores clicks in this state.
        case kRequested:
            panel_->Enable(0);
            tab_->Enable(0);
            break;
        case kIntoning:
            start_->SetCaption(GetHUDString("IDS_CANCEL"));
            start_->Enable(1);
            break;
        case kCancelling:
            panel_->Enable(0);
            tab_->Enable(0);
            start_->Enable(0);
            break;
        // Does not enable the start button again after kCancelling: the panel's recount that
        // follows sets kReady or kNothingToMake, and the button with it.
        case kCancelled:
            start_->SetCaption(GetHUDString("IDS_DLG_MAKE_BTNMAKE"));
            bar_->SetProgress(0);
            EnableTabAndPanel();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgMake::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgMake")) return 1;
    switch (messageId) {
        case kMsgMakeShow: {
            if (!reader) break;
            const std::uint32_t show = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgMake") || RefuseCutIntake(messageId, "DlgMake")) break;
            PrepareMaterialTab(show);
            Show(show ? 1 : 0);
            break;
        }
        case kMsgChantStart:
        case kMsgMaterialStart:
            StartIntonation();
            break;
        case kMsgLogin:
            if (panel_) panel_->Reset();
            if (bar_) bar_->SetProgress(0);
            break;
        default:
            break;
    }
    return 1;
}

// Starts from a cleared, disabled tab and a hidden panel, and brings them back only when the
// dialog opens and material making is available. Otherwise the dialog can open with nothing to
// use.
void DlgMake::PrepareMaterialTab(std::uint32_t show) {
    if (!tab_ || !panel_) return;
    tab_->SetCheck(0);
    tab_->Enable(0);
    panel_->Show(0);
    if (show && IsMaterialMakingAvailable()) {
        tab_->Enable(1);
        tab_->SetCheck(1);
        panel_->Show(1);
        panel_->Refresh();
    }
}

void DlgMake::StartIntonation() {
    if (!bar_) return;
    // Runs for each start message, so the bar begins again at zero for every batch, even when the
    // state is already kIntoning.
    bar_->SetProgress(0);
    intonationStart_ = CHUDManager_Instance().GetTime();
    if (state_ != kIntoning) SetState(kIntoning);
}

void DlgMake::UpdateBar() {
    if (!bar_ || state_ != kIntoning) return;
    const float elapsed = CHUDManager_Instance().GetTime() - intonationStart_;
    // 0.75 s after the start gives 500 of 1000, and 1.5 s gives the full bar.
    bar_->SetProgress(static_cast<int>(elapsed * kBarPerSecond));
}

void DlgMake::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    UpdateBar();
}

// ---------------------------------------------------------------------------------------------------
// Buttons, keys, showing and hiding

void DlgMake::OnStart(CHUDEventArgs*) {
    // One button serves two requests, and the state picks which; in any other state a click does
    // nothing.
    if (!IsMaterialTabSelected() || !panel_) return;
    if (state_ == kIntoning)
        panel_->RequestCancel();
    else if (state_ == kReady)
        panel_->RequestMake();
}

void DlgMake::OnTab(CHUDEventArgs*) {
    const bool selected = IsMaterialTabSelected();
    if (panel_) {
        panel_->Show(selected ? 1 : 0);
        if (selected) panel_->Reset();
    }
    // Comes after Reset, whose recount leaves kNothingToMake; idle also enables the tab and the
    // panel again where making is available.
    if (state_ != kIdle) SetState(kIdle);
}

void DlgMake::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgMake::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        // RequestCancel moves the state to kCancelling, so a second Escape before the server
        // answers closes the dialog.
        if (state_ != kIntoning) {
            Show(0);
        } else if (IsMaterialTabSelected() && panel_) {
            // An intonation is cancelled, the dialog stays.
            panel_->RequestCancel();
        }
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgMake::OnShow() {
    CHUDDialog::OnShow();
    if (state_ != kIdle) SetState(kIdle);
    EnterRule(kRule);
}

void DlgMake::OnHide() {
    // Must come before Reset, which drops the recipe whose id the cancel carries and also moves
    // the state away from kIntoning.
    if (state_ == kIntoning && IsMaterialTabSelected() && panel_) panel_->RequestCancel();
    if (panel_) panel_->Reset();
    CHUDDialog::OnHide();
    RequestGuiControl(kGuiControlClosed, kGuiId);
    // Undoes what RequestCancel and Reset did to the state, so the next opening starts from idle.
    if (state_ != kIdle) SetState(kIdle);
    // Pairs with EnterRule in OnShow.
    LeaveRule(kRule);
}
