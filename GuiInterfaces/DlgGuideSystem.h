// The dialog read from "DlgGuide.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGuideSystem : public CHUDDialog {
public:
    DlgGuideSystem();
};
