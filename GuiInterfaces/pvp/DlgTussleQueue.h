// The tussle queue ("DlgPVPWait.xml" on the world screen): the expected waiting time while the player is
// queued, a button to hide it (the player stays queued), one to leave the queue after a confirmation, and
// the notice of an unfinished tussle.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDTimerLabel;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class DlgTussleQueue : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4;  // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgInviteMe = 190;    // INLMSG_GS2C_INVITE_ME
    static constexpr std::uint32_t kMsgQueueStart = 707;  // INLMSG_TUSSLE_QUEUE_START
    static constexpr std::uint32_t kMsgUnfinished = 708;  // INLMSG_TUSSLE_UNFINISHED
    static constexpr std::uint32_t kMsgQuitQueue = 711;   // INLMSG_QUIT_TUSSLE_QUEUE
    static constexpr std::uint32_t kTussleInvitation = 91;

    DlgTussleQueue();
    ~DlgTussleQueue() override;
    DlgTussleQueue(const DlgTussleQueue&) = delete;
    DlgTussleQueue& operator=(const DlgTussleQueue&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    CHUDTimerLabel* GetTimerLabel() const { return m_ui.m_pLblTimer; }
    CHUDButton* GetHideButton() const { return m_ui.m_pBtnHide; }
    CHUDButton* GetQuitButton() const { return m_ui.m_pBtnQuit; }
    TZorMessageBox* GetConfirmBox() const { return confirm_; }
    TZorMessageBox* GetNoticeBox() const { return notice_; }

private:
    struct Controls {
        CHUDFrame* m_pFrm1 = nullptr;
        CHUDFrame* m_pFrm = nullptr;
        CHUDButton* m_pBtnHide = nullptr;
        CHUDButton* m_pBtnQuit = nullptr;
        CHUDTimerLabel* m_pLblTimer = nullptr;
    };

    void OnHideClick(CHUDEventArgs*);
    void OnQuitClick(CHUDEventArgs*);
    void OnQuitOk(TZorMessageBox*);
    void OnConfirmClosed(TZorMessageBox*);
    void OnNoticeClosed(TZorMessageBox*);
    void ShowUnfinishedNotice();

    Controls m_ui;
    HUDWindowRef<TZorMessageBox> confirm_;
    HUDWindowRef<TZorMessageBox> notice_;
};

// Null while the dialog does not exist.
extern DlgTussleQueue* g_pDlgTussleQueue;
