// The bag dialog, toggled by the hotkey B.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgPackage : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPackage();
    ~DlgPackage() override;
};

// Null while the dialog does not exist.
extern DlgPackage* g_pDlgPackage;
