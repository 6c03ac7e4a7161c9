// The dialog read from "DlgGangStorage_ItemRightSet.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangStorageAuthority : public CHUDDialog {
public:
    DlgGangStorageAuthority();
};
