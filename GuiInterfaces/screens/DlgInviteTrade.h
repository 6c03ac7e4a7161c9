// The invitation to trade (type 1).
#pragma once

#include "GuiInterfaces/screens/DlgInvite.h"

class DlgInviteTrade : public DlgInvite {
public:
    // While trading is blocked by a rule the invitation is refused and the player told why.
    void Accept() override;
};
