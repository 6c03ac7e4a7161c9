// The dialog read from "DlgTrumpSynthesize.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTrumpSynthesize : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgTrumpSynthesize();
    ~DlgTrumpSynthesize() override;
    DlgTrumpSynthesize(const DlgTrumpSynthesize&) = delete;
    DlgTrumpSynthesize& operator=(const DlgTrumpSynthesize&) = delete;
};

// Null while the dialog does not exist.
extern DlgTrumpSynthesize* g_pDlgTrumpSynthesize;
