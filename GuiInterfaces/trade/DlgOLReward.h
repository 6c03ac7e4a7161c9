// The online reward dialog ("DlgOLReward.xml"): counts the seconds the server announced down to the next
// reward, then offers the collect button; notes when the reward system is switched off. The server runs
// the timer and decides the reward; the client counts locally and sends the collect request.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDPicture;

namespace engine {
class MessageReader;
}

class DlgOLReward : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgNotify = 488;      // INLMSG_ONLINE_REWARD_NOTIFY
    static constexpr std::uint32_t kMsgGainRequest = 491; // INLMSG_ONLINE_REWARD_GAIN_REQUEST
    static constexpr std::uint32_t kMsgRewardSprite = 751; // INLMSG_NOTIFY_REWARD_WOED_SPRITE
    static constexpr int kSound = 2000;
    static constexpr float kOverSeconds = 5.0f;

    enum State : int { kNone = 0, kReady = 1, kCounting = 2, kOver = 3, kDisabled = 4 };

    DlgOLReward();
    ~DlgOLReward() override;
    DlgOLReward(const DlgOLReward&) = delete;
    DlgOLReward& operator=(const DlgOLReward&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    int GetState() const { return state_; }
    bool IsCollectRequested() const { return collectRequested_; }
    CHUDButton* GetCollectButton() const { return m_pBtn; }
    CHUDLabel* GetTextLabel() const { return m_pLbl; }

    // The per-frame step of the current state at the engine time `now` (seconds).
    void Step(float now);

private:
    void OnCollectClick(CHUDEventArgs* args);
    void OnNotify(int kind, std::uint32_t value);
    void ShowText(const CHUDString& text);
    void HideText();

    CHUDButton* m_pBtn = nullptr;
    CHUDFrame* m_pFrm = nullptr;
    CHUDPicture* m_pPicVector = nullptr;
    CHUDLabel* m_pLbl = nullptr;

    int state_ = kNone;
    std::uint32_t announced_ = 0;
    float secondsLeft_ = 0;
    float countedMark_ = 0;
    float phaseStart_ = 0;
    bool collectRequested_ = false;
};

// Null while the dialog does not exist; the mini map's button reaches the dialog through it.
extern DlgOLReward* g_pDlgOLReward;
