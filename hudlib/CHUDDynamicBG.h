// A background style whose textures are loaded only while something holds it.
#pragma once

#include <string>

#include "hudlib/CHUDBGStyle.h"

struct CHUDDynamicBG {
    CHUDBGStyle style;
    std::string files[CHUDBGStyle::kItems];
    int references = 0;
    bool coordsNeeded = true;
};
