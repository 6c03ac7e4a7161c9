// The peace duel ("DlgPeaceDuelTime.xml" on the world screen): when the server starts the duel it plays a
// three-second count-down of screen effects, then shows the remaining duel time; when the server finishes
// it, the victory, defeat or draw effect. It tells the data layer who the duel opponent is. The count-down
// runs only while the dialog is visible.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDTimerLabel;

namespace engine {
class MessageReader;
}

class DlgPeaceDuel : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;      // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;     // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgStart = 171;          // INLMSG_S2C_PEACEDUEL_START
    static constexpr std::uint32_t kMsgFinish = 172;         // INLMSG_S2C_PEACEDUEL_FINISH
    static constexpr std::uint32_t kMsgWorldObjectAdd = 675; // INLMSG_WORLD_OBJECT_ADD
    static constexpr std::uint32_t kDuelSeconds = 300;
    static constexpr int kLastCountDownStep = 3;

    enum Phase : std::int32_t { kIdle = 0, kCountDown = 1, kRunning = 2 };

    // Becomes the module-wide instance.
    DlgPeaceDuel();
    ~DlgPeaceDuel() override;
    DlgPeaceDuel(const DlgPeaceDuel&) = delete;
    DlgPeaceDuel& operator=(const DlgPeaceDuel&) = delete;

    int OnInitDialog() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The character the duel about to start is fought against (the duel request and the accepted
    // invitation write it); the data layer is told its low half, the character id.
    void SetOpponent(std::uint64_t characterId) { opponent_ = characterId; }
    std::uint64_t GetOpponent() const { return opponent_; }

    Phase GetPhase() const { return phase_; }
    std::int32_t GetLastStep() const { return lastStep_; }
    CHUDTimerLabel* GetTimerLabel() const { return m_pLbl; }

    // The effect of a count-down step, or null for a step without one.
    static const char* StepEffect(std::int32_t step);
    // The effect of a finish result, or null.
    static const char* ResultEffect(std::uint32_t result);

private:
    void Reset();
    void RunCountDown();
    static void PlayEffect(const char* name);
    std::uint32_t OpponentId() const { return static_cast<std::uint32_t>(opponent_); }

    CHUDTimerLabel* m_pLbl = nullptr;
    CHUDWindow* m_pTimer_SprFx = nullptr;
    Phase phase_ = kIdle;
    float startTime_ = 0.0f;
    std::int32_t lastStep_ = -1;
    std::uint64_t opponent_ = 0;
};

// Null while the dialog does not exist.
extern DlgPeaceDuel* g_pDlgPeaceDuel;
