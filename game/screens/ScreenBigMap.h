// The big-map screen. Its one dialog class does not exist yet: the registry makes nothing.
#pragma once

#include "hudlib/HUDDesktop.h"

class ScreenBigMap : public CHUDDesktop {
public:
    ScreenBigMap() : CHUDDesktop(3, "ScreenBigMap") {}
    bool CreateDialogs() override;
};
