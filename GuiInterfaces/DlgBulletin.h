// The dialog read from "DlgBulletin.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgBulletin : public CHUDDialog {
public:
    DlgBulletin();
};
