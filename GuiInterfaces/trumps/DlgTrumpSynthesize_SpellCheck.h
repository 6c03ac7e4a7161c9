// The dialog read from "DlgTrumpSynthesize_SpellCheck.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTrumpSynthesize_SpellCheck : public CHUDDialog {
public:
    DlgTrumpSynthesize_SpellCheck();
};
