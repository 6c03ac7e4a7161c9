// The dialog read from "DlgSkillGet.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgSkillGet : public CHUDDialog {
public:
    DlgSkillGet();
};
