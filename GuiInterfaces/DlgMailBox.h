// The dialog read from "DlgMail.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMailBox : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMailBox();
    ~DlgMailBox() override;
    DlgMailBox(const DlgMailBox&) = delete;
    DlgMailBox& operator=(const DlgMailBox&) = delete;
};

// Null while the dialog does not exist.
extern DlgMailBox* g_pDlgMailBox;
