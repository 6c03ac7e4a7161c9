// The dialog read from "DlgSaleAgent.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgSaleAgent : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSaleAgent();
    ~DlgSaleAgent() override;
    DlgSaleAgent(const DlgSaleAgent&) = delete;
    DlgSaleAgent& operator=(const DlgSaleAgent&) = delete;
};

// Null while the dialog does not exist.
extern DlgSaleAgent* g_pDlgSaleAgent;
