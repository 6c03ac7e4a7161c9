#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"

DlgTrumpSynthesizeSpellCheck* g_pDlgTrumpSynthesizeSpellCheck = nullptr;

DlgTrumpSynthesizeSpellCheck::DlgTrumpSynthesizeSpellCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpSynthesizeSpellCheck = this;
}

DlgTrumpSynthesizeSpellCheck::~DlgTrumpSynthesizeSpellCheck() {
    if (g_pDlgTrumpSynthesizeSpellCheck == this) g_pDlgTrumpSynthesizeSpellCheck = nullptr;
}
