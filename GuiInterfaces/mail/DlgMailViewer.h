// The dialog read from "DlgMail_Open.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMailViewer : public CHUDDialog {
public:
    DlgMailViewer();
};
