// The background picture behind the partner login ("DlgLogo.xml").
#pragma once

#include "hudlib/HUDDialog.h"

class CHUDPicture;

class DlgLogo : public CHUDDialog {
public:
    DlgLogo();
    ~DlgLogo() override;
    DlgLogo(const DlgLogo&) = delete;
    DlgLogo& operator=(const DlgLogo&) = delete;

    int OnInitDialog() override;

    CHUDPicture* m_pPicture_Logo = nullptr;
};

// Null while the dialog does not exist.
extern DlgLogo* g_pDlgLogo;
