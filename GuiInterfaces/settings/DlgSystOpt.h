// The dialog read from "DlgSystOpt.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgSystOpt : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSystOpt();
    ~DlgSystOpt() override;
    DlgSystOpt(const DlgSystOpt&) = delete;
    DlgSystOpt& operator=(const DlgSystOpt&) = delete;

    // A guide label's "do not show again" box: "ShowGuide" 0 in the character profile, saved, and every
    // guide label hidden.
    void TurnOffGuidePrompts();
};

// Null while the dialog does not exist.
extern DlgSystOpt* g_pDlgSystOpt;
