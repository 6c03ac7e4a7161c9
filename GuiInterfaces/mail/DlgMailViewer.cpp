#include "GuiInterfaces/mail/DlgMailViewer.h"

DlgMailViewer* g_pDlgMailViewer = nullptr;

DlgMailViewer::DlgMailViewer() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMailViewer = this;
}

DlgMailViewer::~DlgMailViewer() {
    if (g_pDlgMailViewer == this) g_pDlgMailViewer = nullptr;
}
