/*
 * Constructs the dialog base with null, -1 and a default HUD_RECT.
 */
#include "GuiInterfaces/DlgChar_SelExit.h"

DlgChar_SelExit::DlgChar_SelExit() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
