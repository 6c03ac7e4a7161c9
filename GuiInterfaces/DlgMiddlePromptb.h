// The dialog read from "DlgMiddlePromptb.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMiddlePromptb : public CHUDDialog {
public:
    DlgMiddlePromptb();
};
