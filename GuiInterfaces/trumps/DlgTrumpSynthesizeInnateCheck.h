// The dialog read from "DlgTrumpSynthesize_InnateCheck.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTrumpSynthesizeInnateCheck : public CHUDDialog {
public:
    DlgTrumpSynthesizeInnateCheck();
};
