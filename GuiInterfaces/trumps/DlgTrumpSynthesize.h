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

    // Forgets the trumps its pages wait to see taken off (the equipment page takes one off itself).
    void ForgetPendingUnequips() { ++forgetCount_; }
    int GetForgetCount() const { return forgetCount_; }

private:
    int forgetCount_ = 0;
};

// Null while the dialog does not exist.
extern DlgTrumpSynthesize* g_pDlgTrumpSynthesize;
