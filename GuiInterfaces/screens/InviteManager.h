// The invitation manager: takes the server's invitations (190) and their outcomes (191), answers them
// at once by the player's options or shows one confirmation dialog per type and inviter, stacked in the
// lower right corner of the world screen, and drops the dialogs at logout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiInterfaces/screens/InvitePayload.h"

namespace engine {
class MessageReader;
}

class DlgInvite;

class InviteManager {
public:
    static constexpr std::uint32_t kMsgLogin = 3;
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgInviteMe = 190;       // INLMSG_GS2C_INVITE_ME
    static constexpr std::uint32_t kMsgInviteResponse = 191; // INLMSG_GS2C_INVITE_RESPONSE
    static constexpr std::uint32_t kMsgResponseInvite = 193; // INLMSG_C2D_RESPONSE_INVITE

    virtual ~InviteManager();

    // Once, at the end of the HUD's start-up: subscribes OnMessage to 3, 4, 190 and 191, in that order. 1.
    int Init();
    // 1 for its four ids, else 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* message);

    void HandleInviteMe(std::int32_t type, const std::string& inviter, const InvitePayload& payload);
    void HandleInviteResponse(std::int32_t type, std::int32_t result, const std::string& inviter,
                              const std::string& responder);
    // Tells the player the outcome; false when the invitation's dialog must stay open.
    virtual bool OnInviteResult(std::int32_t type, std::int32_t result, const std::string& inviter,
                                const std::string& responder);

    // The dialog of the type and inviter (for type 41 any), reused with its reminder stopped, or a new
    // one; null without a world screen or when the layout fails.
    DlgInvite* GetOrCreateDialog(std::int32_t type, const std::string& inviter, bool hasRewards);
    DlgInvite* FindDialog(std::int32_t type, const std::string& inviter) const;
    // Oldest first; the newest visible dialog at the bottom right, the older ones stacked above it.
    void ArrangeDialogs();
    // Removes every dialog from the world screen, deleting it.
    void DropDialogs();
    // A dialog going away with its screen leaves the list.
    void Forget(const DlgInvite* dialog);
    static bool HasActivityRewards(std::uint32_t activityId, std::uint32_t activityKind);

    const std::vector<DlgInvite*>& Dialogs() const { return dialogs_; }

    // The game options' switches.
    void SetRefuseTeam(bool on) { refuseTeam_ = on ? 1 : 0; }
    void SetRefuseTrade(bool on) { refuseTrade_ = on ? 1 : 0; }
    void SetAutoAcceptTeam(bool on) { autoAcceptTeam_ = on ? 1 : 0; }
    bool GetRefuseTeam() const { return refuseTeam_ != 0; }
    bool GetRefuseTrade() const { return refuseTrade_ != 0; }
    bool GetAutoAcceptTeam() const { return autoAcceptTeam_ != 0; }

private:
    // The automatic answer: no name, send flags 0.
    static void Answer(std::uint8_t answer, std::int32_t type);

    std::vector<DlgInvite*> dialogs_;
    std::uint8_t refuseTeam_ = 0;
    std::uint8_t refuseTrade_ = 0;
    std::uint8_t autoAcceptTeam_ = 0;
};

InviteManager& InviteManager_Instance();
