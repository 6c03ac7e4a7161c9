/*
 * Shows a progress bar while the local player chants and keeps the chanting status and the chant
 * action rule in step with it. The server drives it: OnGameMessage opens the bar on a start
 * message and closes it on an interrupt or a stop. In between, Update recomputes the fill from the
 * engine clock, using the start time and duration stored by the start message. Escape only sends a
 * cancel request; the bar stays until a message closes it.
 */
#include "GuiInterfaces/character/DlgIntonate.h"

#include <cmath>

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDSprite.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgIntonate* g_pDlgIntonate = nullptr;

namespace {

constexpr std::uint32_t kMsgChantStart = 66;     // INLMSG_S2C_CHANT_START
constexpr std::uint32_t kMsgChantInterrupt = 67; // INLMSG_S2C_CHANT_INTERRUPT
constexpr std::uint32_t kMsgChantStop = 68;      // INLMSG_S2C_CHANT_STOP
constexpr std::uint32_t kSubscribedIds[] = {kMsgPlayerLogin, kMsgPlayerLogout, kMsgChantStart, kMsgChantInterrupt,
                                            kMsgChantStop};
constexpr std::uint32_t kMsgCancelChant = 69; // INLMSG_C2S_CANCEL_CHANT
// CancelChant sends nothing for kinds from this value up.
constexpr std::int8_t kFirstUncancellableKind = 7;
constexpr int kKeyEscape = 27;

float EngineNow() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}

// Only these kinds carry a chant time of their own; the others run on the previous one.
bool KindSetsTime(std::int8_t kind) {
    return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6;
}

} // namespace

DlgIntonate::DlgIntonate() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgIntonate = this;
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgIntonate::OnGameMessage));
}

DlgIntonate::~DlgIntonate() {
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgIntonate == this) g_pDlgIntonate = nullptr;
}

int DlgIntonate::OnInitDialog() {
    // A layout without the bar is accepted: UpdateProgress then does nothing and the rest of the
    // dialog still works.
    progress_ = dynamic_cast<CHUDProgressBar*>(FindWindowByName("DlgIntonate_ProgressBar"));
    if (progress_) progress_->SetProgressRange(0, 100);
    return 1;
}

// Sends the kind as one byte and changes no local state, so calling it again before the server
// answers sends another request.
void DlgIntonate::CancelChant() {
    if (!IsVisible() || chantKind_ >= kFirstUncancellableKind) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgCancelChant);
    if (!message) return;
    message->PutBits(static_cast<std::uint8_t>(chantKind_), 8);
    SendToServer(message, 0);
}

void DlgIntonate::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        CancelChant();
        // Escape is consumed here even when CancelChant had nothing to send.
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

void DlgIntonate::UpdateProgress() {
    if (!progress_) return;
    // In doubles: a start time of 0 after a finished chant makes the elapsed time the engine's whole run.
    const double elapsedMs = std::trunc((static_cast<double>(EngineNow()) - startTime_) * 1000.0);
    // For a chant of 2000 ms, 0.5 s after its start, 1500 ms remain and the fill is (1 - 0.75) *
    // 100 = 25.
    const double remaining = static_cast<double>(chantTimeMs_) - elapsedMs;
    // Testing the duration here as well keeps a zero or negative one out of the division below.
    if (remaining <= 0.0 || chantTimeMs_ <= 0) {
        progress_->SetProgress(100);
        startTime_ = 0.0f;
        return;
    }
    const double fill = (1.0 - remaining / chantTimeMs_) * 100.0;
    // A clock reading earlier than the start time makes the elapsed time negative and the fill
    // less than 0, so it is held at 0.
    progress_->SetProgress(fill < 0.0 ? 0 : static_cast<int>(fill));
}

void DlgIntonate::Update() {
    if (IsVisible() && IsReachedByHUDWalk(this)) UpdateProgress();
}

void DlgIntonate::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    CHUDDialog::Draw(context);
    // Drawn after the dialog's own content, and so over it, stretched to the dialog's current
    // size.
    CHUDSprite* sprite = GetSprite();
    if (sprite && sprite->IsVisible()) {
        const HUD_POSITION at = GetScreenPos();
        const HUD_SIZE size = GetSize();
        sprite->SetSize(size);
        sprite->Draw(at, context.clip);
    }
}

void DlgIntonate::PlayEndSprite(const char* name) {
    SetSprite(name);
    ShowSprite(1);
    // The end sprite plays once; resetting its time makes it begin from the start.
    SetSpriteLoop(0);
    if (CHUDSprite* sprite = GetSprite()) sprite->ResetTime();
}

int DlgIntonate::OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgIntonate")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            // A chant still on screen at login belongs to the earlier session, so the bar and the
            // status are cleared.
            if (IsVisible()) {
                Show(0);
                PlayerMgr::SetGameStatus(kChantingStatus, false);
            }
            break;
        case kMsgChantStart: {
            if (!reader) break;
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint32_t timeMs = reader->TakeBits(32);
            // Both fields are read before anything is stored, so a message that ends early leaves
            // a running chant as it was.
            if (RefuseCutMessage(*reader, messageId, "DlgIntonate")) break;
            // Only the low byte of the kind counts: 257 becomes 1.
            chantKind_ = static_cast<std::int8_t>(static_cast<std::uint8_t>(kind));
            if (KindSetsTime(chantKind_)) {
                chantTimeMs_ = static_cast<std::int32_t>(timeMs);
                startTime_ = EngineNow();
            }
            Show(1);
            PlayerMgr::SetGameStatus(kChantingStatus, true);
            // Both the interrupt and the stop case leave this rule again; a new way of ending a
            // chant must do so too.
            EnterRule(kChantRule);
            break;
        }
        case kMsgChantInterrupt:
            PlayEndSprite(kFailureSprite);
            Show(0);
            PlayerMgr::SetGameStatus(kChantingStatus, false);
            if (g_pDlgPackage) g_pDlgPackage->ForgetRememberedItem();
            LeaveRule(kChantRule);
            break;
        case kMsgChantStop:
            if (IsVisible()) {
                PlayEndSprite(kSuccessSprite);
                Show(0);
                PlayerMgr::SetGameStatus(kChantingStatus, false);
            }
            // Outside the visibility check, so the rule is left even when the bar was already
            // hidden.
            LeaveRule(kChantRule);
            break;
        default:
            break;
    }
    return 1;
}
