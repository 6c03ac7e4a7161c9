// The dialog read from "DlgChar_Sel.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgCharSel : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgCharSel();
    ~DlgCharSel() override;
    DlgCharSel(const DlgCharSel&) = delete;
    DlgCharSel& operator=(const DlgCharSel&) = delete;
};

// Null while the dialog does not exist.
extern DlgCharSel* g_pDlgCharSel;
