// The action panel, toggled by the hotkey Y.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgAction : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgAction();
    ~DlgAction() override;
};

// Null while the dialog does not exist.
extern DlgAction* g_pDlgAction;
