// The dialog read from "DlgItemAlteration.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgItemAlteration : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgItemAlteration();
    ~DlgItemAlteration() override;
    DlgItemAlteration(const DlgItemAlteration&) = delete;
    DlgItemAlteration& operator=(const DlgItemAlteration&) = delete;
};

// Null while the dialog does not exist.
extern DlgItemAlteration* g_pDlgItemAlteration;
