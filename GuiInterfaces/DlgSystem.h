// The system menu dialog.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgSystem : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSystem();
    ~DlgSystem() override;
    // True when the quit is held back (a guide or the quit reminder is shown).
    bool CheckQuit(int notify) { return false; }
};

// Null until the dialog is created.
extern DlgSystem* g_pDlgSystem;
