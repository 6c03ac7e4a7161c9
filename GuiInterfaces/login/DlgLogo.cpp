/*
 * Binds the logo picture of the dialog, starts its sprite, and keeps the global pointer to the
 * current dialog.
 */
#include "GuiInterfaces/login/DlgLogo.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDPicture.h"

DlgLogo* g_pDlgLogo = nullptr;

DlgLogo::DlgLogo() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgLogo = this;
}

DlgLogo::~DlgLogo() {
    // A newer dialog may have taken the pointer over; it then stays.
    if (g_pDlgLogo == this) g_pDlgLogo = nullptr;
}

int DlgLogo::OnInitDialog() {
    m_pPicture_Logo = BindDialogControl<CHUDPicture>(this, "DlgLogin_Picture_Logo", "m_pPicture_Logo", __FILE__, __LINE__);
    if (!m_pPicture_Logo) return 0;
    m_pPicture_Logo->SetSprite("fx\\FXSPRITE\\login_text.spr");
    m_pPicture_Logo->ShowSprite(1);
    return 1;
}
