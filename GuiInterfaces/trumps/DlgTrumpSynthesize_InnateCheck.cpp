/*
 * Passes null, -1 and a default rectangle to the dialog base.
 */
#include "GuiInterfaces/trumps/DlgTrumpSynthesize_InnateCheck.h"

DlgTrumpSynthesize_InnateCheck::DlgTrumpSynthesize_InnateCheck() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
