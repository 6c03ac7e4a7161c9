// The login screen: logo, login, server list, the character screens and the verification code.
#pragma once

#include "hudlib/HUDDesktop.h"

class ScreenLogin : public CHUDDesktop {
public:
    ScreenLogin() : CHUDDesktop(1, "ScreenLogin") {}
    // The login registry: false at the first dialog that cannot be made (those made stay).
    bool CreateDialogs() override;
};
