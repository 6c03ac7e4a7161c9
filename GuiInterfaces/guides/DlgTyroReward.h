// The newbie online reward ("DlgReward_NewHand.xml"): the item a new player earns by staying online, with
// a clock sweeping over it and a count-down while the wait runs; once the wait is over the item is marked
// ready and pressing it collects the reward.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class CHUDTimerLabel;
class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgTyroReward : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgReward = 489;       // INLMSG_TYRO_REWARD
    static constexpr std::uint32_t kMsgRewardEnd = 490;    // INLMSG_TYRO_REWARD_END
    static constexpr std::uint32_t kMsgGainRequest = 491;  // INLMSG_ONLINE_REWARD_GAIN_REQUEST
    static constexpr std::uint32_t kMsgLogin = 3;          // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::int32_t kErrorNotReady = 18818;
    static constexpr std::int32_t kStateWaiting = 0;
    static constexpr std::int32_t kStateReady = 1;

    DlgTyroReward();
    ~DlgTyroReward() override;
    DlgTyroReward(const DlgTyroReward&) = delete;
    DlgTyroReward& operator=(const DlgTyroReward&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetItem(std::int32_t templateId, std::int32_t count);
    void SetState(std::int32_t state, std::uint32_t remaining);
    // The clock over the item: plays once over the whole wait, `total - remaining` seconds into it.
    void SetClock(std::uint32_t total, std::uint32_t remaining);
    void OnCollect(CHUDEventArgs*);

    std::int32_t GetState() const { return state_; }
    HUDSlot* GetSlot() const { return m_ui.m_pSlot; }
    CHUDTimerLabel* GetCountDown() const { return m_ui.m_pLbl; }
    CHUDWindow* GetPicture() const { return m_ui.m_pPic; }

private:
    struct Controls {
        HUDSlot* m_pSlot = nullptr;
        CHUDTimerLabel* m_pLbl = nullptr;
        CHUDWindow* m_pPic = nullptr;
    } m_ui;
    std::int32_t state_ = -1; // -1 until the first notice
};
