// The invitation to an activity (types 31 to 33): its rewards, its cost, and a second button that only
// hides it the first time (it comes back after two minutes) and refuses the second time.
#pragma once

#include "GuiInterfaces/screens/DlgInvite.h"

class DlgInviteActivity : public DlgInvite {
public:
    void Accept() override;
    void Refuse() override;
    void SetButtonCaptions() override;
    void SetupText(const InvitePayload& payload) override;
};
