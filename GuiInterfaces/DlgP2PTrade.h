// The dialog read from "DlgP2PTrade.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgP2PTrade : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgP2PTrade();
    ~DlgP2PTrade() override;
    DlgP2PTrade(const DlgP2PTrade&) = delete;
    DlgP2PTrade& operator=(const DlgP2PTrade&) = delete;
};

// Null while the dialog does not exist.
extern DlgP2PTrade* g_pDlgP2PTrade;
