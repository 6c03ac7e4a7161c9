// The level-loading screen. Its one dialog class does not exist yet: the registry makes nothing.
#pragma once

#include "hudlib/HUDDesktop.h"

class ScreenLoading : public CHUDDesktop {
public:
    ScreenLoading() : CHUDDesktop(4, "ScreenLoading") {}
    bool CreateDialogs() override;
};
