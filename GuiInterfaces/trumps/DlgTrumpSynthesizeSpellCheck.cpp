#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"

DlgTrumpSynthesizeSpellCheck::DlgTrumpSynthesizeSpellCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
