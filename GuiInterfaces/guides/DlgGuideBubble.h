// The dialog read from "DlgGuide_MiniMapPrompt.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGuideBubble : public CHUDDialog {
public:
    DlgGuideBubble();
};
