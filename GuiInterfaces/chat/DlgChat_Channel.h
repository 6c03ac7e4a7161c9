// The dialog read from "DlgChat_Channel.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChat_Channel : public CHUDDialog {
public:
    DlgChat_Channel();
};
