// The dialog read from "DlgGrowAssist_MiniBtn.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGrowAssistNtfy : public CHUDDialog {
public:
    DlgGrowAssistNtfy();
};
