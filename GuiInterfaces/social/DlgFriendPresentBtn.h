// The friend present button ("DlgFriendPresent_Btn.xml"): a floating button on the world screen while
// presents the server announced wait to be given; a click opens the oldest in a present dialog of its
// pool.
#pragma once

#include <cstdint>
#include <deque>

#include "GuiInterfaces/social/FriendPresentDialogPool.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;

namespace engine {
class MessageReader;
}

class DlgFriendPresentBtn : public CHUDDialog, public FriendPresentDialogPool {
public:
    static constexpr std::uint32_t kMsgPresentNotify = 187; // INLMSG_S2C_FRIEND_LARGESS_SPRING_NOTIFY
    static constexpr std::uint32_t kMsgLogout = 4;          // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::int32_t kOpenAction = 128;

    // Becomes the module-wide instance.
    DlgFriendPresentBtn();
    ~DlgFriendPresentBtn() override;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Opens the oldest pending present in a present dialog.
    void OpenNextPresent(CHUDEventArgs* = nullptr);
    // Every present dialog off the world screen and deleted.
    void ClosePresentDialogs();

    const std::deque<std::uint32_t>& GetPending() const { return pending_; }
    CHUDButton* GetButton() const { return m_ui.m_pBtn; }

private:
    // The button in the present's look, shown; false without a template.
    bool ShowButtonFor(std::uint32_t presentId);

    struct Controls {
        CHUDButton* m_pBtn = nullptr;
        CHUDWindow* m_pPic = nullptr;
    } m_ui;
    std::deque<std::uint32_t> pending_;
};

// Null while the button does not exist.
extern DlgFriendPresentBtn* g_pDlgFriendPresentBtn;
