// The dialog read from "DlgTarget.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTarget : public CHUDDialog {
public:
    DlgTarget();
};
