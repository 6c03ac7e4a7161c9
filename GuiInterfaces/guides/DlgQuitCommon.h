// The quit reminder of the guides.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgQuitCommon : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgQuitCommon();
    ~DlgQuitCommon() override;
    DlgQuitCommon(const DlgQuitCommon&) = delete;
    DlgQuitCommon& operator=(const DlgQuitCommon&) = delete;
};

// Null until the dialog is created.
extern DlgQuitCommon* g_pDlgQuitCommon;
