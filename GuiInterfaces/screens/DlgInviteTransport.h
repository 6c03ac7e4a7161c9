// The invitation to be carried somewhere (types 51, 52, 95, 96): accepted unless the character is
// dead; hidden the first time like an activity invitation.
#pragma once

#include "GuiInterfaces/screens/DlgInvite.h"

class DlgInviteTransport : public DlgInvite {
public:
    void Accept() override;
    void Refuse() override;
    void SetButtonCaptions() override;
    void SetupText(const InvitePayload& payload) override;
};
