// The dialog read from "DlgOperationPlacard_MiniBtn.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgOperatePlacardMini : public CHUDDialog {
public:
    DlgOperatePlacardMini();
};
