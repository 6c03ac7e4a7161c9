// The invitation into an instance (type 41); one dialog serves every inviter.
#pragma once

#include "GuiInterfaces/screens/DlgInvite.h"

class DlgInviteInstance : public DlgInvite {
public:
    // Refused (errors 16550, 16551) while the character is dead or flying.
    void Accept() override;
    void SetupText(const InvitePayload& payload) override;
};
