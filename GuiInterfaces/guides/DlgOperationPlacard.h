// The dialog read from "DlgOperationPlacard.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgOperationPlacard : public CHUDDialog {
public:
    DlgOperationPlacard();
};
