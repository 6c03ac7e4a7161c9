// The dialog read from "DlgBusiness_Buy.xml" on the world screen: the trade goods buying box.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgBusiness_Buy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgBusiness_Buy();
    ~DlgBusiness_Buy() override;
    DlgBusiness_Buy(const DlgBusiness_Buy&) = delete;
    DlgBusiness_Buy& operator=(const DlgBusiness_Buy&) = delete;
};

// Null while the dialog does not exist.
extern DlgBusiness_Buy* g_pDlgBusiness_Buy;
