// The dialog read from "DlgPeaceDuelTime.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgPeaceDuel : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPeaceDuel();
    ~DlgPeaceDuel() override;
    DlgPeaceDuel(const DlgPeaceDuel&) = delete;
    DlgPeaceDuel& operator=(const DlgPeaceDuel&) = delete;
};

// Null while the dialog does not exist.
extern DlgPeaceDuel* g_pDlgPeaceDuel;
