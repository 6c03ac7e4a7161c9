// The dialog read from "DlgGuideDaily.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgDaylyAssistant : public CHUDDialog {
public:
    DlgDaylyAssistant();
};
