// An invitation's confirmation dialog ("DlgInvite.xml", or "DlgInviteReward.xml" with the activity's
// rewards) on the world screen: the text of the invitation, an accept button and a second button that
// refuses (or only hides an activity invitation the first time). The answer goes to the server as
// INLMSG_C2D_RESPONSE_INVITE (193). Dialogs are made by the invitation manager and reused per type and
// inviter until logout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GuiInterfaces/screens/InvitePayload.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDLabel;
class IntervalTimer;
class RichDocument;
struct ActivityTemplate;

class DlgInvite : public CHUDDialog {
public:
    static constexpr std::uint32_t kReminderMs = 120000;
    static constexpr std::uint32_t kMsgResponseInvite = 193; // INLMSG_C2D_RESPONSE_INVITE

    DlgInvite();
    ~DlgInvite() override;
    DlgInvite(const DlgInvite&) = delete;
    DlgInvite& operator=(const DlgInvite&) = delete;

    void Show(int flag) override;
    using CHUDDialog::Show;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    // Bound to the accept button and to the second button.
    virtual void Accept();
    virtual void Refuse();
    virtual void SetButtonCaptions();
    virtual void SetupText(const InvitePayload& payload);

    // Keeps the type and the inviter (UTF-8), then fills the text.
    void Setup(std::int32_t type, const std::string& inviter, const InvitePayload& payload);
    void SendAccept();
    void SendRefuse();
    // False (with error 19560) for a rally-type invitation while the local character fights.
    bool CanAccept();
    // True when showing it must refuse it at once: an activity the player's instance-transport switch
    // refuses while the current map is an instance map.
    bool MustRefuseAutomatically() const;

    std::int32_t GetInviteType() const { return type_; }
    const std::string& GetInviterName() const { return inviter_; }
    const std::wstring& GetInviterNameW() const { return inviterW_; }
    bool IsTimedOut() const { return timedOut_ != 0; }
    std::uint32_t GetShowTime() const { return showTime_; }
    void StampShowTime();
    // Stops the reminder and clears the timed-out flag (a reused dialog).
    void ResetReminder();
    void StartReminder();
    const IntervalTimer* GetReminder() const { return reminder_.get(); }
    const ActivityTemplate* GetActivity() const { return activity_; }

    CHUDButton* GetAcceptButton() const { return btnOk_; }
    CHUDButton* GetSecondButton() const { return btnCancel_; }
    CHUDLabel* GetMessageLabel() const { return lblMessage_; }
    CHUDButton* GetObserveButton() const { return observe_; }
    CHUDButton* GetChatButton() const { return chat_; }
    RichDocument* GetRewardLabel() const { return rblReward_; }

protected:
    void SetMessage(const CHUDString& text);
    void HideInvite() { Show(0); }

private:
    void OnReminder(IntervalTimer* timer);
    void OnAcceptClicked(CHUDEventArgs* args);
    void OnSecondClicked(CHUDEventArgs* args);
    void OnObserveClicked(CHUDEventArgs* args);
    void OnChatClicked(CHUDEventArgs* args);
    void SetRewards(const InvitePayload& payload);
    // The observe button for the character (made on first use from the template button), and the chat
    // button beside it with the message label narrowed.
    void AddObserveButton(const std::string& character);
    void AddChatButton();
    CHUDButton* CopyTemplateButton(const char* captionKey, const std::string& windowName);
    void Send(std::uint8_t answer);

    std::int32_t type_ = 0;
    std::wstring inviterW_;
    std::string inviter_;
    std::int32_t timedOut_ = 0;
    std::uint32_t showTime_ = 0;
    HUD_RECT labelRect_;
    const ActivityTemplate* activity_ = nullptr;
    std::unique_ptr<IntervalTimer> reminder_;

    CHUDButton* btnOk_ = nullptr;
    CHUDButton* btnCancel_ = nullptr;
    CHUDLabel* lblMessage_ = nullptr;
    CHUDButton* btnTemplate_ = nullptr;
    RichDocument* rblReward_ = nullptr;
    CHUDLabel* lblReward_ = nullptr;
    CHUDButton* observe_ = nullptr;
    CHUDButton* chat_ = nullptr;
    std::string observed_;
};
