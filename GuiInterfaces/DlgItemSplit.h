// The dialog read from "DlgItemSplit.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgItemSplit : public CHUDDialog {
public:
    DlgItemSplit();
};
