// The first-quit reminder ("DlgQuit_First.xml"): the other answer to a quit request (reminder kind 0).
// It shows a buff on offer, the reward still waiting and the awards of the online-surprise tasks, offers
// three services (the buff, a revival, a transport home), each asked for at most once per opening, and
// a button back to the game; it has no button that goes on with the logout.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDScrollBar;
class RichDocument;

namespace engine {
class MessageReader;
}

class DlgQuitFirst : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerDead = 71;     // INLMSG_S2C_PLAYER_DEAD
    static constexpr std::uint32_t kMsgGiveBuff = 368;      // INLMSG_CLIENT_QUIT_DLG_GIVE_BUFF_REQUEST
    static constexpr std::uint32_t kMsgRebirth = 211;       // INLMSG_C2D_REQUEST_REBIRTH
    static constexpr std::uint32_t kMsgTransfer = 369;      // INLMSG_CLIENT_QUIT_DLG_TRANSFER_REQUEST
    static constexpr std::int32_t kOfferedBuff = 402110;
    static constexpr std::uint32_t kRebirthKind = 4;
    static constexpr std::int32_t kErrorBuffDead = 18540;
    static constexpr std::int32_t kErrorNotDead = 18541;
    static constexpr std::int32_t kErrorNoTransfer = 18542;
    static constexpr std::uint32_t kNoTransferStatus = 2048;
    static constexpr int kTextCount = 4; // buff, mission, reward, surprise

    // Becomes the module-wide instance.
    DlgQuitFirst();
    ~DlgQuitFirst() override;
    DlgQuitFirst(const DlgQuitFirst&) = delete;
    DlgQuitFirst& operator=(const DlgQuitFirst&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The texts and buttons of an opening with that reward left.
    void Refresh();

    CHUDButton* GetResumeButton() const { return m_ui.m_pBtnResume; }
    CHUDButton* GetBuffButton() const { return m_ui.m_pBtnBuff; }
    CHUDButton* GetRebirthButton() const { return m_ui.m_pBtnRebirth; }
    CHUDButton* GetTransportButton() const { return m_ui.m_pBtnTransport; }
    RichDocument* GetRewardText() const { return m_ui.m_pRblFishReward; }
    RichDocument* GetSurpriseText() const { return m_ui.m_pRblTodayReward; }
    std::int32_t GetRewardLeft() const { return rewardLeft_; }

private:
    void OnResume(CHUDEventArgs*);
    void OnBuff(CHUDEventArgs*);
    void OnRebirth(CHUDEventArgs*);
    void OnTransport(CHUDEventArgs*);
    void ShowServiceButtons();
    RichDocument* Text(int i) const;

    struct Controls {
        CHUDWindow* m_pPicBuff = nullptr;
        CHUDButton* m_pBtnResume = nullptr;
        CHUDButton* m_pBtnBuff = nullptr;
        CHUDButton* m_pBtnRebirth = nullptr;
        CHUDButton* m_pBtnTransport = nullptr;
        RichDocument* m_pRblBuff = nullptr;
        RichDocument* m_pRblMission = nullptr;
        RichDocument* m_pRblFishReward = nullptr;
        RichDocument* m_pRblTodayReward = nullptr;
    } m_ui;
    CHUDScrollBar* bars_[kTextCount] = {};
    std::int32_t offeredBuff_ = kOfferedBuff;
    std::int32_t rewardLeft_ = 0;
};

// Null until the dialog is created.
extern DlgQuitFirst* g_pDlgQuitFirst;
