// The dialog read from "DlgValidate.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMobileTelephoneMail : public CHUDDialog {
public:
    DlgMobileTelephoneMail();
};
