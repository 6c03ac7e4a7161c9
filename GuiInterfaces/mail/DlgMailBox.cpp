#include "GuiInterfaces/mail/DlgMailBox.h"

DlgMailBox* g_pDlgMailBox = nullptr;

DlgMailBox::DlgMailBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMailBox = this;
}

DlgMailBox::~DlgMailBox() {
    if (g_pDlgMailBox == this) g_pDlgMailBox = nullptr;
}
