// The dialog read from "DlgChat_SpeakerView.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChat_SpeakerView : public CHUDDialog {
public:
    DlgChat_SpeakerView();
};
