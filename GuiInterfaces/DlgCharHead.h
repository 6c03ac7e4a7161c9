// The dialog read from "DlgChar_Head.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgCharHead : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgCharHead();
    ~DlgCharHead() override;
    DlgCharHead(const DlgCharHead&) = delete;
    DlgCharHead& operator=(const DlgCharHead&) = delete;
};

// Null while the dialog does not exist.
extern DlgCharHead* g_pDlgCharHead;
