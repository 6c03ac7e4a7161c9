// The dialog read from "DlgSystOpt.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgSystOpt : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSystOpt();
    ~DlgSystOpt() override;
    DlgSystOpt(const DlgSystOpt&) = delete;
    DlgSystOpt& operator=(const DlgSystOpt&) = delete;
};

// Null while the dialog does not exist.
extern DlgSystOpt* g_pDlgSystOpt;
