// The dialog read from "DlgSystem_Prompt.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgSystemPrompt : public CHUDDialog {
public:
    DlgSystemPrompt();
};
