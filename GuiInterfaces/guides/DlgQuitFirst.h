// The first-quit reminder of the guides.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgQuitFirst : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgQuitFirst();
    ~DlgQuitFirst() override;
    DlgQuitFirst(const DlgQuitFirst&) = delete;
    DlgQuitFirst& operator=(const DlgQuitFirst&) = delete;
};

// Null until the dialog is created.
extern DlgQuitFirst* g_pDlgQuitFirst;
