// The dialog read from "DlgBigMap.xml" on the big-map screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgBigMap : public CHUDDialog {
public:
    DlgBigMap();
};
