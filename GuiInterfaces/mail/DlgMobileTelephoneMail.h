// The phone validation dialog ("DlgValidate.xml"): only shown and hidden so far.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgMobileTelephoneMail : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMobileTelephoneMail();
    ~DlgMobileTelephoneMail() override;
    DlgMobileTelephoneMail(const DlgMobileTelephoneMail&) = delete;
    DlgMobileTelephoneMail& operator=(const DlgMobileTelephoneMail&) = delete;
};

// Null while the dialog does not exist.
extern DlgMobileTelephoneMail* g_pDlgMobileTelephoneMail;
