// The dialog read from "DlgMiddlePromptState.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMiddlePromptState : public CHUDDialog {
public:
    DlgMiddlePromptState();
};
