// The dialog read from "DlgActivityTrack.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgActivityTrack : public CHUDDialog {
public:
    DlgActivityTrack();
};
