/*
 * Turns the server's reward notices into a small state machine and draws the matching text frame
 * by frame. OnMessage decodes a notice, OnNotify stores it in state_, phaseStart_ and
 * secondsLeft_, and Update hands the engine time to Step, which reads those fields to refresh or
 * hide the text. The collect button sends a request and sets collectRequested_, which later
 * decides whether the closing note appears. Messages are subscribed to in the constructor, so one
 * can arrive before OnInitDialog has bound the controls.
 */
#include "GuiInterfaces/trade/DlgOLReward.h"

#include <cmath>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/PromptSound.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/PlayInterfaceFXAt.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgOLReward* g_pDlgOLReward = nullptr;

namespace {

constexpr std::uint32_t kDlgOLRewardMessages[] = {DlgOLReward::kMsgNotify, DlgOLReward::kMsgRewardSprite, kMsgPlayerLogin,
                                       kMsgPlayerLogout};
constexpr const char* kDlgOLRewardLogFile = "DlgOLReward";
constexpr int kDurationUnits = 10;
constexpr std::int32_t kOverColor = -65536;
constexpr const char* kRewardEffect = "xinshoudajiang";
constexpr float kRewardEffectDepth = 70.0f;

float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

} // namespace

DlgOLReward::DlgOLReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgOLReward = this;
    phaseStart_ = EngineTime();
    for (std::uint32_t id : kDlgOLRewardMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgOLReward::OnMessage));
}

DlgOLReward::~DlgOLReward() {
    for (std::uint32_t id : kDlgOLRewardMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Another instance may have taken over the pointer since, so it is cleared just when it still
    // names this one.
    if (g_pDlgOLReward == this) g_pDlgOLReward = nullptr;
}

int DlgOLReward::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtn, "DlgOLReward_Btn", kDlgOLRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_pFrm, "DlgOLReward_Frm", kDlgOLRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_pPicVector, "DlgOLReward_PicVector", kDlgOLRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLbl, "DlgOLReward_Lbl", kDlgOLRewardLogFile);
    m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgOLReward::OnCollectClick);
    CHUDDialog::Show(0);
    return 1;
}

void DlgOLReward::Show(int flag) {
    if (flag) {
        if (CHUDDesktop* screen = GetDesktop()) screen->BringToFront(this);
    }
    CHUDDialog::Show(flag);
}

void DlgOLReward::OnCollectClick(CHUDEventArgs*) {
    // The click changes no state: kReady lasts until the next notice from the server.
    // collectRequested_ records that the player asked, which kind 2 in OnNotify tests.
    if (state_ != kReady) return;
    SendToServer(NewGameMessage(6, kMsgGainRequest), 0);
    collectRequested_ = true;
}

int DlgOLReward::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgOLReward")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            collectRequested_ = false;
            return 1;
        case kMsgPlayerLogout:
            Show(0);
            return 1;
        case kMsgRewardSprite:
            PlayInterfaceFXAt(kRewardEffect, 1, kRewardEffectDepth);
            return 1;
        case kMsgNotify: {
            if (!reader) return 1;
            const int kind = static_cast<int>(reader->TakeBits(8));
            const std::uint32_t value = reader->TakeBits(32);
            // Checked after both reads and before acting, so a message that ends early is dropped
            // whole.
            if (reader->Overrun()) return 1;
            OnNotify(kind, value);
            return 1;
        }
        default:
            return 0;
    }
}

void DlgOLReward::OnNotify(int kind, std::uint32_t value) {
    // Without a bound button the notice is dropped and state_ keeps its old value.
    if (!m_pBtn) return;
    switch (kind) {
        case 0:
            announced_ = value;
            phaseStart_ = EngineTime();
            secondsLeft_ = static_cast<float>(value);
            // Restarts the whole-second test in Step; a mark left from a longer countdown would
            // hold back the first updates of this one.
            countedMark_ = 0;
            state_ = kCounting;
            m_pBtn->Show(0);
            Show(1);
            break;
        case 1:
            state_ = kReady;
            m_pBtn->Show(1);
            m_pLbl->SetCaption(CHUDString());
            m_pFrm->Show(0);
            m_pPicVector->Show(0);
            Show(1);
            break;
        case 2: {
            phaseStart_ = EngineTime();
            secondsLeft_ = kOverSeconds;
            state_ = kOver;
            m_pBtn->Show(0);
            // Without a request there is no note, though state_ is already kOver and Step still
            // runs that phase out. The flag is cleared below, so a repeated notice is not
            // announced twice.
            if (!collectRequested_) break;
            Show(1);
            collectRequested_ = false;
            const CHUDString text = GetHUDString("IDS_DLG_ONLINEREWARD_REWARDOVER");
            if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(text, kOverColor);
            if (g_pDlgMiddlePrompt) g_pDlgMiddlePrompt->AddRollingMessage(text, kOverColor);
            break;
        }
        case 3:
            phaseStart_ = EngineTime();
            state_ = kDisabled;
            m_pBtn->Show(0);
            Show(1);
            break;
        default:
            break;
    }
}

void DlgOLReward::ShowText(const CHUDString& text) {
    // The sound depends on the label's visibility before this call changes anything. Step calls
    // this every frame while counting, so an unconditional sound would repeat each frame.
    if (!m_pLbl->IsVisible()) PlayPromptSound(kSound);
    m_pLbl->SetCaption(text);
    m_pFrm->Show(1);
    m_pPicVector->Show(1);
}

void DlgOLReward::HideText() {
    m_pLbl->SetCaption(CHUDString());
    m_pFrm->Show(0);
    m_pPicVector->Show(0);
}

void DlgOLReward::Step(float now) {
    if (!m_pLbl) return;
    switch (state_) {
        case kCounting: {
            // The text goes at zero, but state_ stays kCounting until the server sends another
            // notice.
            if (secondsLeft_ <= 0) {
                HideText();
                break;
            }
            const auto left = static_cast<std::int64_t>(secondsLeft_);
            ShowText(platform::FormatWide(GetHUDString("IDS_DLG_ONLINEREWARD_TICK"),
                                          FormatDurationLargest(left, kDurationUnits)));
            const float elapsed = now - phaseStart_;
            // True about once a second, because the mark keeps the fraction. With 60 announced, at
            // 1.02 s trunc gives 1 > 0, the mark becomes 1.02 and 58.98 is left, shown as 58; the
            // next update waits for 2.0 s. Subtracting from announced_ keeps frame errors from
            // adding up.
            if (std::trunc(elapsed) > countedMark_) {
                countedMark_ = elapsed;
                secondsLeft_ = static_cast<float>(announced_) - elapsed;
            }
            break;
        }
        case kDisabled:
            ShowText(GetHUDString("IDS_DLG_ONLINEREWARD_SYSDISABLE"));
            break;
        case kOver: {
            // Five seconds after the reward was handed out the note goes away and the dialog waits for
            // the next announcement.
            const auto s = static_cast<std::int64_t>(secondsLeft_);
            if (s > 5 || s < 0) HideText();
            secondsLeft_ -= now - phaseStart_;
            // Moved forward each frame, so the subtraction above takes one frame's time; kCounting
            // instead leaves phaseStart_ at the start of the countdown.
            phaseStart_ = now;
            if (s <= 0) {
                state_ = kNone;
                HideText();
                Show(0);
            }
            break;
        }
        default:
            break;
    }
}

void DlgOLReward::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    Step(EngineTime());
}
