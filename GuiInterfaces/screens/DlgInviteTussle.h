// The invitation to a tussle match (type 91): counts 15 seconds down, cannot be closed with Escape or
// refused, and hides when the match is reported unfinished, entered or left (708 to 710).
#pragma once

#include <cstdint>

#include "GuiInterfaces/screens/DlgInvite.h"

namespace engine {
class MessageReader;
}

class DlgInviteTussle : public DlgInvite {
public:
    static constexpr float kCountdownSeconds = 15.0f;

    DlgInviteTussle();
    ~DlgInviteTussle() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;
    int OnInitDialog() override;
    void Accept() override;
    void SetButtonCaptions() override;
    void SetupText(const InvitePayload& payload) override;

    bool IsWaiting() const { return waiting_ != 0; }

private:
    int OnTussleMessage(std::uint32_t messageId, engine::MessageReader* reader);

    float startTime_ = 0;
    std::uint8_t waiting_ = 0;
};
