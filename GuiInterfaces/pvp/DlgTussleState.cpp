/*
 * Keeps the scoreboard of a tussle: the numbers of both sides, a clock, and a window that follows
 * its title bar. The info message stores current and starting numbers, chooses the clock and opens
 * the window, while an update replaces just the current numbers. The team sign tells which side is
 * printed as the player's own. Sign and numbers may come in either order, because each handler
 * stores its values and then calls UpdateLabels, which prints nothing until the sign is 0 or 1.
 */
#include "GuiInterfaces/pvp/DlgTussleState.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "game/pvp/TussleResult.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/Format.h"
#include "scene/PlayInterfaceFXAt.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr std::uint32_t kDlgTussleStateMessages[] = {DlgTussleState::kMsgInfo,     DlgTussleState::kMsgUpdate,
                                       DlgTussleState::kMsgTeamSign, DlgTussleState::kMsgResult,
                                       DlgTussleState::kMsgExit,     DlgTussleState::kMsgPlayerLogout,
                                       DlgTussleState::kMsgEnter};
constexpr const char* kDlgTussleStateLogFile = "GuiInterfaces/DlgTussleState";
constexpr float kEffectDepth = 70.0f;

} // namespace

DlgTussleState::DlgTussleState() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgTussleStateMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTussleState::OnMessage));
}

DlgTussleState::~DlgTussleState() {
    for (std::uint32_t id : kDlgTussleStateMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The timer is made only when an info message arrives before the start, so it may be null
    // here. It is taken off the list first, since the list would otherwise point to a deleted
    // object.
    if (startTimer_) {
        IntervalTimerList::Instance().Remove(startTimer_);
        delete startTimer_;
    }
}

int DlgTussleState::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDResizeButton, m_ui.m_pRzbTitle, "DlgTussle_Scoreboard_RzbTitle", kDlgTussleStateLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblOneself, "DlgTussle_Scoreboard_Lbl", kDlgTussleStateLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblEnemy, "DlgTussle_Scoreboard_Lbl1", kDlgTussleStateLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLblTimer, "DlgTussle_Scoreboard_Lbl2", kDlgTussleStateLogFile);
    m_ui.m_pRzbTitle->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgTussleState::OnDragStart);
    m_ui.m_pRzbTitle->BindNativeEvent(this, HUDEvent::Resizing, &DlgTussleState::OnDrag);
    return 1;
}

int DlgTussleState::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgInfo:
            if (reader) OnInfo(*reader);
            return 1;
        case kMsgUpdate: {
            if (!reader) return 1;
            // Both bytes go into locals and reach the members only after the cut check, so a short
            // message cannot leave one side new and the other old.
            const auto side0 = static_cast<std::uint8_t>(reader->TakeBits(8));
            const auto side1 = static_cast<std::uint8_t>(reader->TakeBits(8));
            if (RefuseCutMessage(*reader, messageId, "DlgTussleState")) return 1;
            side0_ = side0;
            side1_ = side1;
            UpdateLabels();
            return 1;
        }
        case kMsgTeamSign: {
            if (!reader) return 1;
            const auto sign = static_cast<std::int32_t>(reader->TakeBits(32));
            if (RefuseCutMessage(*reader, messageId, "DlgTussleState")) return 1;
            teamSign_ = sign;
            // The numbers may have arrived before the sign, in which case the labels were skipped
            // then and are filled by this call.
            UpdateLabels();
            return 1;
        }
        case kMsgResult: {
            // The effect only for a whole result of the tussle the player is in (the result dialog logs).
            if (!reader) return 1;
            bool whole = false;
            const TussleResult result = TussleResult::Read(*reader, &whole);
            if (whole && TussleResult::Expected())
                PlayInterfaceFXAt(result.lost ? "PVP_shibai" : "PVP_shengli", 1, kEffectDepth);
            return 1;
        }
        case kMsgExit:
        case kMsgPlayerLogout:
            // With -1 UpdateLabels does nothing, so the numbers of a later tussle are not assigned
            // to sides by the sign of this one.
            teamSign_ = -1;
            Show(0);
            return 1;
        case kMsgEnter: return 1;
        default: return 0;
    }
}

void DlgTussleState::OnInfo(engine::MessageReader& reader) {
    // Signed differences: a start already behind the current time must count as begun.
    const auto start = static_cast<std::int32_t>(reader.TakeBits(32));
    const auto end = static_cast<std::int32_t>(reader.TakeBits(32));
    const auto now = static_cast<std::int32_t>(reader.TakeBits(32));
    const auto side0 = static_cast<std::uint8_t>(reader.TakeBits(8));
    const auto side1 = static_cast<std::uint8_t>(reader.TakeBits(8));
    if (RefuseCutMessage(reader, kMsgInfo, "DlgTussleState")) return;
    // Current and starting numbers are set together here, while kMsgUpdate leaves the starting
    // ones alone. After an info of 5 and a later update to 3, the label is formatted with 3 and 5.
    side0_ = side0Start_ = side0;
    side1_ = side1Start_ = side1;
    // The operands are widened to 64 bits before subtracting, so the difference cannot overflow.
    // With start 1000 and now 1010 it is -10, which counts as begun; with start 1030 and now 1000
    // it is 30, and the wait is shown first.
    const std::int64_t untilStart = static_cast<std::int64_t>(start) - now;
    if (untilStart < 1) {
        // Once begun, the clock gets what is left rather than the full length: end 1600 and now
        // 1010 give 590.
        duration_ = static_cast<std::int32_t>(static_cast<std::int64_t>(end) - now);
        ShowGameTime();
    } else {
        // Before the start the full length is stored for later: start 1030 and end 1630 give 600.
        // ShowGameTime uses it when the start timer fires.
        duration_ = static_cast<std::int32_t>(static_cast<std::int64_t>(end) - start);
        if (m_ui.m_pLblTimer) {
            m_ui.m_pLblTimer->SetTimeFormat(GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_START_COUNT_DOWN"));
            m_ui.m_pLblTimer->SetTime(static_cast<std::uint32_t>(untilStart));
        }
        // One timer is kept for later info messages. It is created with period 0, so the real
        // period must be set before Start; a wait of 30 seconds becomes 30000.
        if (!startTimer_) {
            startTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgTussleState::OnStartTimer), 0);
            IntervalTimerList::Instance().Add(startTimer_);
        }
        startTimer_->SetPeriod(static_cast<std::uint32_t>(untilStart * 1000));
        startTimer_->Start(true);
    }
    UpdateLabels();
    Show(1);
}

void DlgTussleState::ShowGameTime() {
    if (!m_ui.m_pLblTimer) return;
    m_ui.m_pLblTimer->SetTimeFormat(GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_GAME_TIME"));
    // A negative duration, from an end already passed, is shown as 0; cast to unsigned it would
    // become a huge time.
    m_ui.m_pLblTimer->SetTime(duration_ > 0 ? static_cast<std::uint32_t>(duration_) : 0);
}

void DlgTussleState::OnStartTimer(IntervalTimer*) {
    ShowGameTime();
}

void DlgTussleState::UpdateLabels() {
    if (!m_ui.m_pLblOneself || !m_ui.m_pLblEnemy) return;
    if (teamSign_ != 0 && teamSign_ != 1) return;
    const bool own0 = teamSign_ == 0;
    // The sign is the index of the player's own side. With sign 1, side 0 at 4 of 5 and side 1 at
    // 3 of 5, the own label gets 3 and 5 and the enemy label 4 and 5.
    const int ownNow = own0 ? side0_ : side1_, ownStart = own0 ? side0Start_ : side1Start_;
    const int enemyNow = own0 ? side1_ : side0_, enemyStart = own0 ? side1Start_ : side0Start_;
    m_ui.m_pLblOneself->SetCaption(
        platform::FormatWide(GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_ONESELF_COUNT"), ownNow, ownStart));
    m_ui.m_pLblEnemy->SetCaption(
        platform::FormatWide(GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_ENEMY_COUNT"), enemyNow, enemyStart));
}

void DlgTussleState::OnDragStart(CHUDEventArgs*) {
    dragStart_ = GetPos();
}

void DlgTussleState::OnDrag(CHUDResizeEventArgs* args) {
    if (!args) return;
    // The offset is added to the position saved at the press, not to the current one, so repeated
    // drag events do not add up. A start of (100, 50) with an offset of (10, -5) gives (110, 45).
    const HUD_POSITION target(dragStart_.x + args->position.x, dragStart_.y + args->position.y);
    if (target.x != GetPos().x || target.y != GetPos().y) SetPos(target);
}
