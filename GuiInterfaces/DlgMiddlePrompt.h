// The dialog read from "DlgMiddlePrompt.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMiddlePrompt : public CHUDDialog {
public:
    DlgMiddlePrompt();
};
