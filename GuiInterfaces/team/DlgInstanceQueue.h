// The dialog read from "DlgInstanceTeam.xml" on the world screen: the queue for an instance.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class DlgInstanceQueue : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgClickStat = 748; // INLMSG_SEND_UICLICK_STAT
    static constexpr std::uint32_t kClickStatKind = 18;

    // Becomes the module-wide instance.
    DlgInstanceQueue();
    ~DlgInstanceQueue() override;
    DlgInstanceQueue(const DlgInstanceQueue&) = delete;
    DlgInstanceQueue& operator=(const DlgInstanceQueue&) = delete;

    // Queues the player for the instance (the last one asked for is kept until the queue is built).
    void SignUp(std::int32_t instanceId) { signedUpInstance_ = instanceId; }
    std::int32_t GetSignedUpInstance() const { return signedUpInstance_; }
    // Counts a click of the button for the server: "<button>_<name>".
    void SendClickStat(const std::string& button, const std::string& name);

private:
    std::int32_t signedUpInstance_ = 0;
};

// Null while the dialog does not exist.
extern DlgInstanceQueue* g_pDlgInstanceQueue;
