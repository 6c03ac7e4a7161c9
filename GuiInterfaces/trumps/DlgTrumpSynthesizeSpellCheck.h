// The dialog read from "DlgTrumpSynthesize_SpellCheck.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTrumpSynthesizeSpellCheck : public CHUDDialog {
public:
    DlgTrumpSynthesizeSpellCheck();
};
