#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"

DlgTrumpSynthesizeInnateCheck::DlgTrumpSynthesizeInnateCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
