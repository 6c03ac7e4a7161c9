// The login screen: logo, login, server list and the character screens. Its registry stops at its
// first step, whose dialog class does not exist yet.
#pragma once

#include "hudlib/HUDDesktop.h"

class ScreenLogin : public CHUDDesktop {
public:
    ScreenLogin() : CHUDDesktop(1, "ScreenLogin") {}
    bool CreateDialogs() override;
};
