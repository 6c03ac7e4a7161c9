// The dialog read from "DlgChar_IntroAndThread.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class IntroAndThreadDlg : public CHUDDialog {
public:
    IntroAndThreadDlg();
};
