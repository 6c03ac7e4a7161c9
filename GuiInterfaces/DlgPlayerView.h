// The dialog read from "DlgPlayerView.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgPlayerView : public CHUDDialog {
public:
    DlgPlayerView();
};
