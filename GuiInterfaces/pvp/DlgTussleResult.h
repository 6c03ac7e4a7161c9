// The dialog read from "DlgTussle_Result.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTussleResult : public CHUDDialog {
public:
    DlgTussleResult();
};
