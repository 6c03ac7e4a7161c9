// The dialog read from "DlgClosePlayers.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgClosePlayers : public CHUDDialog {
public:
    DlgClosePlayers();
};
