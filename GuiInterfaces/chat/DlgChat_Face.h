// The dialog read from "DlgChat_Face.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChat_Face : public CHUDDialog {
public:
    DlgChat_Face();
};
