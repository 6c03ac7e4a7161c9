// The partner window, toggled by the hotkey X.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgFellow : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgFellow();
    ~DlgFellow() override;
};

// Null while the dialog does not exist.
extern DlgFellow* g_pDlgFellow;
