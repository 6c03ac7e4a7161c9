#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"

DlgTrumpSynthesize* g_pDlgTrumpSynthesize = nullptr;

DlgTrumpSynthesize::DlgTrumpSynthesize() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpSynthesize = this;
}

DlgTrumpSynthesize::~DlgTrumpSynthesize() {
    if (g_pDlgTrumpSynthesize == this) g_pDlgTrumpSynthesize = nullptr;
}
