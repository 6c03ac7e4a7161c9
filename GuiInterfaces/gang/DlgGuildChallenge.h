// The dialog read from "DlgGangAchievement.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGuildChallenge : public CHUDDialog {
public:
    DlgGuildChallenge();
};
