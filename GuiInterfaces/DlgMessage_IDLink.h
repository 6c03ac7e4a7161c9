// The dialog read from "DlgMessage_IDLink.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMessage_IDLink : public CHUDDialog {
public:
    DlgMessage_IDLink();
};
