/*
 * Leads a duel through the phases idle, count-down and running. The start message records the time
 * and shows the dialog, Update then advances the count-down frame by frame, and the finish message
 * plays the result and returns to idle through Reset. The opponent has to be set with SetOpponent
 * before the start message arrives, because its id is passed to g_pSocialitySpec at that moment
 * and Reset clears it.
 */
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "scene/InterfaceFXMgr.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

DlgPeaceDuel* g_pDlgPeaceDuel = nullptr;

namespace {

// Used for both subscribing and unsubscribing, so the two always cover the same messages.
constexpr std::uint32_t kDlgPeaceDuelMessages[] = {DlgPeaceDuel::kMsgPlayerLogin, DlgPeaceDuel::kMsgPlayerLogout,
                                       DlgPeaceDuel::kMsgStart, DlgPeaceDuel::kMsgFinish,
                                       DlgPeaceDuel::kMsgWorldObjectAdd};
constexpr const char* kDlgPeaceDuelLogFile = "GuiInterfaces/DlgPeaceDuel";
constexpr std::uint32_t kCharacterKind = 2;
// Height and depth of the effects before ScaleToScreen is applied.
constexpr float kEffectY = 150.0f;
constexpr float kEffectDepth = 70.0f;

} // namespace

DlgPeaceDuel::DlgPeaceDuel() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPeaceDuel = this;
    for (std::uint32_t id : kDlgPeaceDuelMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPeaceDuel::OnMessage));
}

DlgPeaceDuel::~DlgPeaceDuel() {
    for (std::uint32_t id : kDlgPeaceDuelMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Leaves the pointer alone if a later instance has taken it over.
    if (g_pDlgPeaceDuel == this) g_pDlgPeaceDuel = nullptr;
}

int DlgPeaceDuel::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_pLbl, "DlgPeaceDuelTime_Lbl", kDlgPeaceDuelLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_pTimer_SprFx, "DlgPeaceDuelTime_Pic", kDlgPeaceDuelLogFile);
    return 1;
}

const char* DlgPeaceDuel::StepEffect(std::int32_t step) {
    switch (step) {
        case 0: return "PVP_3";
        case 1: return "PVP_2";
        case 2: return "PVP_1";
        case 3: return "PVP_kaishi";
        // Steps past 3 have no effect, and PlayEffect ignores the null.
        default: return nullptr;
    }
}

const char* DlgPeaceDuel::ResultEffect(std::uint32_t result) {
    switch (result) {
        case 1: return "PVP_shengli";
        case 2: return "PVP_shibai";
        case 3: return "PVP_pingju";
        // An unknown result plays nothing, but the duel is still closed.
        default: return nullptr;
    }
}

// The window is up only during a duel: shown empty at other times, it would take a place among the
// dialogs and shift the depth of those shown after it.
void DlgPeaceDuel::Reset() {
    if (m_pLbl) {
        m_pLbl->SetTime(0);
        m_pLbl->Show(0);
    }
    if (IsVisible()) Show(0);
    phase_ = kIdle;
    // -1 equals no real step, so step 0 of the next duel counts as a change and plays its effect.
    lastStep_ = -1;
    opponent_ = 0;
}

int DlgPeaceDuel::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgPeaceDuel")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin: Reset(); return 1;
        case kMsgPlayerLogout:
            // A logout outside a duel leaves the data layer's opponent untouched.
            if (phase_ != kIdle) {
                Reset();
                if (g_pSocialitySpec) g_pSocialitySpec->ClearDuelOpponent(0);
            }
            return 1;
        case kMsgStart:
            // The count-down is measured from this moment and not by counting frames, so it does
            // not depend on the frame rate.
            startTime_ = CHUDManager_Instance().GetTime();
            phase_ = kCountDown;
            if (g_pSocialitySpec) g_pSocialitySpec->SetDuelOpponent(OpponentId());
            // Needed for the count-down to move, since Update does nothing while the dialog is
            // hidden.
            if (!IsVisible()) Show(1);
            return 1;
        case kMsgFinish: {
            if (!reader) return 1;
            const std::uint32_t result = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgPeaceDuel")) return 1;
            // Must come before Reset, which sets opponent_ to 0 and would lose the id to clear.
            if (g_pSocialitySpec) g_pSocialitySpec->ClearDuelOpponent(OpponentId());
            PlayEffect(ResultEffect(result));
            Reset();
            return 1;
        }
        case kMsgWorldObjectAdd: {
            if (!reader) return 1;
            const std::uint64_t objectId = reader->TakeBits64(64);
            // Read only to move on to the kind that follows it.
            reader->TakeObject();
            const std::uint32_t kind = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgPeaceDuel")) return 1;
            // When the opponent's character is added to the world during a duel, the data layer is
            // told again. The 64-bit object id is compared with the 32-bit character id, so an
            // object id with high bits set does not match.
            if (kind == kCharacterKind && objectId == OpponentId() && phase_ != kIdle && g_pSocialitySpec)
                g_pSocialitySpec->SetDuelOpponent(OpponentId());
            return 1;
        }
        default: return 0;
    }
}

void DlgPeaceDuel::PlayEffect(const char* name) {
    if (!name) return;
    InterfaceFXMgr& fx = InterfaceFXMgr_Instance();
    // Whole-number division: a width of 1025 gives 512.
    const float x = static_cast<float>(CHUDManager_Instance().GetScreenSize().width / 2);
    fx.CreateFX(nullptr, name, fx.ScaleToScreen(engine::LTVector{x, kEffectY, kEffectDepth}), false);
}

// Steps follow the elapsed whole seconds; a step skipped over between two frames plays nothing.
void DlgPeaceDuel::RunCountDown() {
    // The cast cuts off the fraction, so 0.9 seconds is step 0 and 3.2 seconds is step 3.
    const auto step = static_cast<std::int32_t>(CHUDManager_Instance().GetTime() - startTime_);
    // Several frames fall within one second; only the first of them plays the effect.
    if (step != lastStep_) {
        lastStep_ = step;
        PlayEffect(StepEffect(step));
    }
    // Compares with "less than", so a jump past step 3 also ends the count-down. With frames at
    // 1.9 and 3.1 seconds, step 1 is followed directly by step 3 and the duel time starts.
    if (lastStep_ < kLastCountDownStep) return;
    if (m_pLbl) {
        m_pLbl->SetTimeFormat(GetHUDString("IDS_DLG_PEACEDUEL_REMAINTIME"));
        m_pLbl->SetTime(kDuelSeconds);
        m_pLbl->Show(1);
    }
    // From here Update has nothing more to do; the phase stays until Reset.
    phase_ = kRunning;
}

void DlgPeaceDuel::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    if (phase_ == kCountDown) RunCountDown();
}
