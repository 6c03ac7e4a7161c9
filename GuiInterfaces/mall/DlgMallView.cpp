#include "GuiInterfaces/mall/DlgMallView.h"

DlgMallView* g_pDlgMallView = nullptr;

DlgMallView::DlgMallView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMallView = this;
}

DlgMallView::~DlgMallView() {
    if (g_pDlgMallView == this) g_pDlgMallView = nullptr;
}
