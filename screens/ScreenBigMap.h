// The big-map screen: the big-map dialog.
#pragma once

#include "hudlib/HUDDesktop.h"

class ScreenBigMap : public CHUDDesktop {
public:
    ScreenBigMap() : CHUDDesktop(3, "ScreenBigMap") {}
    bool CreateDialogs() override;
};
