// The level-loading screen: the level-loading dialog.
#pragma once

#include "hudlib/HUDDesktop.h"

class ScreenLoading : public CHUDDesktop {
public:
    ScreenLoading() : CHUDDesktop(4, "ScreenLoading") {}
    bool CreateDialogs() override;
};
