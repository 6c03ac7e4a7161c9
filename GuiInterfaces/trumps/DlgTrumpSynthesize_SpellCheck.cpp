/*
 * Passes null, -1 and a default rectangle to the dialog base.
 */
#include "GuiInterfaces/trumps/DlgTrumpSynthesize_SpellCheck.h"

DlgTrumpSynthesize_SpellCheck::DlgTrumpSynthesize_SpellCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
