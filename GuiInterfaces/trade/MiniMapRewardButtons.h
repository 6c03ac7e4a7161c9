// The mini map's salary and online-reward buttons: the salary button hides a shown salary dialog, else asks
// the server for the salary figures (which open it); the online-reward button, once the server opened the
// online prize, shows or hides the online reward dialog. Either button may be missing from the layout.
#pragma once

#include <cstdint>

class CHUDButton;
class CHUDDialog;
class CHUDEventArgs;

namespace engine {
class MessageReader;
}

class MiniMapRewardButtons {
public:
    static constexpr std::uint32_t kMsgTyroRewardEnd = 490; // INLMSG_TYRO_REWARD_END

    explicit MiniMapRewardButtons(CHUDDialog* miniMap);
    ~MiniMapRewardButtons();
    MiniMapRewardButtons(const MiniMapRewardButtons&) = delete;
    MiniMapRewardButtons& operator=(const MiniMapRewardButtons&) = delete;

    void OnSalaryClick(CHUDEventArgs* args);
    void OnOnlinePrizeClick(CHUDEventArgs* args);
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    bool IsOnlinePrizeOpen() const { return onlinePrizeOpen_; }
    CHUDButton* GetSalaryButton() const { return salary_; }
    CHUDButton* GetOnlinePrizeButton() const { return onlinePrize_; }

private:
    CHUDButton* salary_ = nullptr;
    CHUDButton* onlinePrize_ = nullptr;
    bool onlinePrizeOpen_ = false;
};
