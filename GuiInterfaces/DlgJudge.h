// The dialog read from "DlgJudge.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgJudge : public CHUDDialog {
public:
    DlgJudge();
};
