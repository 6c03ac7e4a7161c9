// The dialog read from "DlgMissionTrack.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class MissionTrackGuiProxy : public CHUDDialog {
public:
    MissionTrackGuiProxy();
};
