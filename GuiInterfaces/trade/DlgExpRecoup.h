// The dialog read from "DlgExpRecoup.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgExpRecoup : public CHUDDialog {
public:
    DlgExpRecoup();
};
