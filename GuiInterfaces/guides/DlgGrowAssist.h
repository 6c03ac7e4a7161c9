// The dialog read from "DlgGrowAssist.xml" on the world screen: the growth assistant. Other dialogs send
// the player to it (the salary dialog's guide button).
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGrowAssist : public CHUDDialog {
public:
    DlgGrowAssist();
    ~DlgGrowAssist() override;
    DlgGrowAssist(const DlgGrowAssist&) = delete;
    DlgGrowAssist& operator=(const DlgGrowAssist&) = delete;
};

// Null while the dialog does not exist.
extern DlgGrowAssist* g_pDlgGrowAssist;
