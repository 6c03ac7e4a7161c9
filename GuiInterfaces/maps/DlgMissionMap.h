// The dialog read from "DlgMissionMap.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMissionMap : public CHUDDialog {
public:
    DlgMissionMap();
};
