// The dialog read from "DlgMake.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMake : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMake();
    ~DlgMake() override;
    DlgMake(const DlgMake&) = delete;
    DlgMake& operator=(const DlgMake&) = delete;
};

// Null while the dialog does not exist.
extern DlgMake* g_pDlgMake;
