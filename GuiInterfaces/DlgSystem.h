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
    // The box shown when the server does not answer a leave request; none yet.
    CHUDDialog* GetTimeoutBox() const { return nullptr; }
};

// Null until the dialog is created.
extern DlgSystem* g_pDlgSystem;
