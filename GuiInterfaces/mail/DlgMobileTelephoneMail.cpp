#include "GuiInterfaces/mail/DlgMobileTelephoneMail.h"

DlgMobileTelephoneMail* g_pDlgMobileTelephoneMail = nullptr;

DlgMobileTelephoneMail::DlgMobileTelephoneMail() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMobileTelephoneMail = this;
}

DlgMobileTelephoneMail::~DlgMobileTelephoneMail() {
    if (g_pDlgMobileTelephoneMail == this) g_pDlgMobileTelephoneMail = nullptr;
}
