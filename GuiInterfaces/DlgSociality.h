// The sociality window, toggled by the hotkey O.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgSociality : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSociality();
    ~DlgSociality() override;
};

// Null while the dialog does not exist.
extern DlgSociality* g_pDlgSociality;
