// The dialog read from "DlgTrumpSynthesize_SpellCheck.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTrumpSynthesizeSpellCheck : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgTrumpSynthesizeSpellCheck();
    ~DlgTrumpSynthesizeSpellCheck() override;
    DlgTrumpSynthesizeSpellCheck(const DlgTrumpSynthesizeSpellCheck&) = delete;
    DlgTrumpSynthesizeSpellCheck& operator=(const DlgTrumpSynthesizeSpellCheck&) = delete;
};

// Null while the dialog does not exist.
extern DlgTrumpSynthesizeSpellCheck* g_pDlgTrumpSynthesizeSpellCheck;
