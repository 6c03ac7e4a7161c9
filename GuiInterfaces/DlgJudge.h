// The dialog read from "DlgJudge.xml" on the world screen: the appraisal dialog.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgJudge : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgJudge();
    ~DlgJudge() override;
    DlgJudge(const DlgJudge&) = delete;
    DlgJudge& operator=(const DlgJudge&) = delete;
};

// Null while the dialog does not exist.
extern DlgJudge* g_pDlgJudge;
