// The tussle scoreboard ("DlgTussle_Scoreboard.xml" on the world screen): how many of each side are
// left (own side first, by the player's team sign), the count-down to the start and then the remaining
// game time; dragged by its title bar; plays the victory or defeat effect when the result arrives.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class CHUDLabel;
class CHUDResizeButton;
class CHUDResizeEventArgs;
class CHUDTimerLabel;
class IntervalTimer;

namespace engine {
class MessageReader;
}

class DlgTussleState : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgEnter = 709;      // INLMSG_TUSSLE_ENTER_NOTIFY
    static constexpr std::uint32_t kMsgExit = 710;       // INLMSG_TUSSLE_EXIT_NOTIFY
    static constexpr std::uint32_t kMsgInfo = 713;       // INLMSG_TUSSLE_INFO_NOTIFY
    static constexpr std::uint32_t kMsgUpdate = 714;     // INLMSG_TUSSLE_INFO_UPDATE
    static constexpr std::uint32_t kMsgResult = 717;     // INLMSG_TUSSLE_RESULT
    static constexpr std::uint32_t kMsgTeamSign = 719;   // INLMSG_TUSSLE_TEAMSIGN

    DlgTussleState();
    ~DlgTussleState() override;
    DlgTussleState(const DlgTussleState&) = delete;
    DlgTussleState& operator=(const DlgTussleState&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    CHUDLabel* GetOwnLabel() const { return m_ui.m_pLblOneself; }
    CHUDLabel* GetEnemyLabel() const { return m_ui.m_pLblEnemy; }
    CHUDTimerLabel* GetTimerLabel() const { return m_ui.m_pLblTimer; }
    std::int32_t GetDuration() const { return duration_; }
    std::int32_t GetTeamSign() const { return teamSign_; }

private:
    struct Controls {
        CHUDResizeButton* m_pRzbTitle = nullptr;
        CHUDLabel* m_pLblOneself = nullptr;
        CHUDLabel* m_pLblEnemy = nullptr;
        CHUDTimerLabel* m_pLblTimer = nullptr;
    };

    void OnInfo(engine::MessageReader& reader);
    void UpdateLabels();
    void ShowGameTime();
    void OnStartTimer(IntervalTimer*);
    void OnDragStart(CHUDEventArgs*);
    void OnDrag(CHUDResizeEventArgs* args);

    Controls m_ui;
    HUD_POSITION dragStart_;
    IntervalTimer* startTimer_ = nullptr;
    std::int32_t duration_ = 0;
    std::uint8_t side0_ = 0, side0Start_ = 0, side1_ = 0, side1Start_ = 0;
    std::int32_t teamSign_ = -1;
};
