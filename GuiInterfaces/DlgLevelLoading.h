// The dialog read from "DlgLevelLoading.xml" on the level-loading screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgLevelLoading : public CHUDDialog {
public:
    DlgLevelLoading();
};
